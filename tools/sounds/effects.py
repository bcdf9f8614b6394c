"""The games' short sound effects. Each function returns mono samples at
the given rate, exactly the sound's length."""

import math

from synth import (bandpass, envelope, fit, highpass, lowpass, mix_into,
                   noise, rng, samples, tone)

# Struck-bar partials (glockenspiel-like): bright, clearly pitched.
BAR = ((1, 1.0), (2.76, 0.35), (5.40, 0.12))


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)


# --- letter-shooting game, 22,050 Hz ---------------------------------------

def out_card(rate):
    """A card popping up: a quick upward "bloop" with a soft click on top."""
    length = 0.27
    sweep = lambda t: 420 + 900 * (1 - math.exp(-t / 0.035))
    body = envelope(tone(sweep, length, rate, ((1, 1.0), (2, 0.18))), rate,
                    attack=0.003, decay=0.055, release=0.03)
    click = envelope(highpass(noise(0.01, rate, rng(11)), rate, 2500), rate,
                     attack=0.0005, decay=0.002, release=0.002)
    mix_into(body, click, 0, 0.25)
    return fit(body, rate, length)


def hit(rate):
    """A satisfying hit: a short impact, then a rising four-note chime that
    rings out."""
    length = 1.42
    out = [0.0] * samples(length, rate)
    impact = lowpass(noise(0.06, rate, rng(21)), rate, 1800)
    mix_into(out, envelope(impact, rate, attack=0.001, decay=0.015, release=0.01), 0, 0.8)
    thump = tone(lambda t: 60 + 120 * math.exp(-t / 0.03), 0.12, rate)
    mix_into(out, envelope(thump, rate, attack=0.001, decay=0.04, release=0.02), 0, 0.6)
    for k, note in enumerate((84, 88, 91, 96)):  # C6 E6 G6 C7
        start = 0.05 + 0.07 * k
        ring = length - start
        bell = envelope(tone(midi(note), ring, rate, BAR), rate,
                        attack=0.002, decay=0.28 + 0.1 * k, release=0.15)
        mix_into(out, bell, samples(start, rate), 0.45)
    return fit(envelope(out, rate, attack=0.0005, release=0.2), rate, length)


def not_hit(rate):
    """A dull miss: a muffled thud and a short falling low tone."""
    length = 0.57
    out = [0.0] * samples(length, rate)
    thud = tone(lambda t: 70 + 110 * math.exp(-t / 0.05), 0.25, rate)
    mix_into(out, envelope(thud, rate, attack=0.002, decay=0.08, release=0.05), 0, 1.0)
    dust = noise(0.12, rate, rng(31))
    for _ in range(3):  # steep enough to leave no hiss
        dust = lowpass(dust, rate, 400)
    mix_into(out, envelope(dust, rate, attack=0.002, decay=0.03, release=0.03), 0, 3.0)
    fall = tone(lambda t: 240 - 110 * t / 0.45, 0.45, rate,
                ((1, 1.0), (2, 0.3), (3, 0.15)))
    fall = lowpass(envelope(fall, rate, attack=0.02, decay=0.2, release=0.1), rate, 700)
    mix_into(out, fall, samples(0.08, rate), 0.5)
    return fit(out, rate, length)


def back(rate):
    """A short whoosh falling away, as the board resets."""
    length = 0.25
    swell = lambda t: math.sin(math.pi * min(1.0, t / length)) ** 1.5
    air = bandpass(noise(length, rate, rng(41)), rate,
                   lambda t: 3200 * (600 / 3200) ** (t / length), 2.0)
    return fit(envelope(air, rate, attack=0.005, release=0.03, shape=swell), rate, length)


# --- rolling-ball match ----------------------------------------------------

def throw(rate):
    """The monster's throw: a rising swish (rate 5,512 Hz: kept below 2.5 kHz)."""
    length = 0.43
    swell = lambda t: math.sin(math.pi * min(1.0, t / length)) ** 2
    air = bandpass(noise(length, rate, rng(51)), rate,
                   lambda t: 350 * (2200 / 350) ** (t / length), 2.5)
    swish = envelope(air, rate, attack=0.01, release=0.04, shape=swell)
    hum = tone(lambda t: 180 + 400 * t / length, length, rate)
    mix_into(swish, envelope(hum, rate, attack=0.05, release=0.1, shape=swell), 0, 0.12)
    return fit(swish, rate, length)


def tick(rate):
    """A wooden tick with a soft ring (pointer over a button, countdown)."""
    length = 0.57
    out = [0.0] * samples(length, rate)
    knock = tone(1250, 0.08, rate, ((1, 1.0), (1.9, 0.4)))
    mix_into(out, envelope(knock, rate, attack=0.0005, decay=0.012, release=0.01), 0, 1.0)
    ring = tone(midi(81), length, rate, ((1, 1.0), (2, 0.2)))  # A5
    mix_into(out, envelope(ring, rate, attack=0.002, decay=0.12, release=0.1), 0, 0.35)
    click = highpass(noise(0.005, rate, rng(61)), rate, 1500)
    mix_into(out, envelope(click, rate, attack=0.0002, decay=0.0015, release=0.001), 0, 0.3)
    return fit(out, rate, length)


def click(rate):
    """A press on a button: one crisp click, 20 ms."""
    length = 0.02
    snap = tone(2600, length, rate, ((1, 1.0), (1.5, 0.4)))
    snap = envelope(snap, rate, attack=0.0003, decay=0.004, release=0.003)
    grit = highpass(noise(length, rate, rng(71)), rate, 2000)
    mix_into(snap, envelope(grit, rate, attack=0.0002, decay=0.002, release=0.003), 0, 0.4)
    return fit(snap, rate, length)


def door(rate):
    """A press on a cloud door: a soft plop, then a sparkle of bubbles."""
    length = 1.15
    out = [0.0] * samples(length, rate)
    plop = tone(lambda t: 260 + 380 * (1 - math.exp(-t / 0.04)), 0.25, rate,
                ((1, 1.0), (2, 0.15)))
    mix_into(out, envelope(plop, rate, attack=0.003, decay=0.07, release=0.05), 0, 1.0)
    r = rng(81)
    at = 0.08
    level = 0.55
    while at < 0.95:
        base = r.uniform(700, 1900)
        dur = r.uniform(0.03, 0.06)
        blip = tone(lambda t, b=base, d=dur: b * (1 + 0.8 * t / d), dur, rate)
        mix_into(out, envelope(blip, rate, attack=0.002, decay=dur / 2, release=0.008),
                 samples(at, rate), level)
        at += r.uniform(0.05, 0.11)
        level *= 0.86
    return fit(envelope(out, rate, attack=0.001, release=0.15), rate, length)


def right(rate):
    """A right answer: a bright rising arpeggio that rings on a chord
    (rate 5,512 Hz: partials kept below 2.5 kHz)."""
    length = 1.64
    out = [0.0] * samples(length, rate)
    soft_bar = ((1, 1.0), (2, 0.25), (3, 0.08))
    for k, note in enumerate((67, 72, 76, 79)):  # G4 C5 E5 G5
        start = 0.09 * k
        ring = envelope(tone(midi(note), 0.5, rate, soft_bar), rate,
                        attack=0.003, decay=0.15, release=0.08)
        mix_into(out, ring, samples(start, rate), 0.5)
    held_at = 0.36
    for note, gain in ((84, 0.45), (79, 0.3), (76, 0.25)):  # C6 over G5, E5
        vib = lambda t, f=midi(note): f * (1 + 0.004 * math.sin(2 * math.pi * 5.5 * t))
        hold = envelope(tone(vib, length - held_at, rate, soft_bar), rate,
                        attack=0.005, decay=0.45, release=0.25)
        mix_into(out, hold, samples(held_at, rate), gain)
    return fit(out, rate, length)
