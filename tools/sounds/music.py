"""The rolling-ball match's background music: a cheerful loop in C major.

96 bars of 4/4 fill the loop exactly, so the last bar runs straight back
into the first. Form: three rounds of A A B A (8 bars each), the melody
changing voice each round. Melody, bass, off-beat chords and drums are
placed in stereo."""

import math

from synth import envelope, lowpass, mix_into, noise, normalise, rng, samples, tone

LOOP_SECONDS = 195.66
BARS = 96
BAR = LOOP_SECONDS / BARS
EIGHTH = BAR / 8

# Chords by bar (two per bar where a pair is given), C major.
CHORDS_A = ["C", "G", "Am", "F", "C", "G", ("F", "G"), "C"]
CHORDS_B = ["F", "G", "Em", "Am", "F", "G", "C", "G"]
CHORD_NOTES = {  # MIDI notes, root first
    "C": (48, 52, 55), "G": (43, 47, 50), "Am": (45, 48, 52),
    "F": (41, 45, 48), "Em": (40, 43, 47),
}

# Melodies: one list per bar of (MIDI note or None for a rest, eighths).
MELODY_A = [
    [(76, 2), (79, 2), (84, 2), (79, 2)],
    [(74, 2), (79, 2), (83, 3), (81, 1)],
    [(84, 2), (83, 1), (81, 1), (76, 2), (81, 2)],
    [(81, 3), (79, 1), (77, 2), (72, 2)],
    [(76, 2), (79, 2), (84, 2), (88, 2)],
    [(86, 3), (84, 1), (83, 2), (79, 2)],
    [(81, 2), (84, 2), (83, 2), (86, 2)],
    [(84, 4), (None, 2), (79, 1), (79, 1)],
]
MELODY_A_END = [(84, 4), (None, 4)]
MELODY_B = [
    [(81, 1), (81, 1), (84, 2), (81, 2), (77, 2)],
    [(79, 1), (79, 1), (83, 2), (79, 2), (74, 2)],
    [(76, 2), (79, 2), (83, 2), (79, 2)],
    [(81, 2), (84, 2), (88, 4)],
    [(86, 2), (84, 2), (81, 2), (84, 2)],
    [(83, 2), (86, 2), (91, 4)],
    [(88, 2), (86, 2), (84, 2), (88, 2)],
    [(86, 4), (83, 2), (79, 2)],
]

RATE = 22050


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)


class Voices:
    """Note renderers; each note is rendered once per pitch and length."""

    def __init__(self, rate):
        self.rate = rate
        self.cache = {}

    def note(self, kind, pitch, eighths):
        key = (kind, pitch, eighths)
        if key not in self.cache:
            self.cache[key] = getattr(self, kind)(midi(pitch), eighths * EIGHTH)
        return self.cache[key]

    def bell(self, f, held):
        # Mallet lead: struck, ringing a little past its length.
        ring = held + 0.25
        sig = tone(f, ring, self.rate, ((1, 1.0), (3.0, 0.08), (4.0, 0.12)))
        return envelope(sig, self.rate, attack=0.004, decay=0.35, release=0.2)

    def lead(self, f, held):
        # Soft square-ish lead with a touch of vibrato.
        ring = held + 0.08
        vib = lambda t: f * (1 + 0.005 * math.sin(2 * math.pi * 5 * t) * min(1, t / 0.2))
        sig = tone(vib, ring, self.rate, ((1, 1.0), (3, 0.3), (5, 0.12), (7, 0.05)))
        shape = lambda t: 0.75 + 0.25 * math.exp(-t / 0.1)
        return envelope(sig, self.rate, attack=0.012, release=0.09, shape=shape)

    def bass(self, f, held):
        sig = tone(f, held, self.rate, ((1, 1.0), (2, 0.35), (3, 0.1)))
        return envelope(sig, self.rate, attack=0.005, decay=0.6, release=0.05)

    def chord(self, f, held):
        sig = tone(f, held, self.rate, ((1, 1.0), (2, 0.3), (3, 0.15)))
        return envelope(sig, self.rate, attack=0.003, decay=0.07, release=0.03)


def drums(rate):
    r = rng(101)
    kick = tone(lambda t: 50 + 110 * math.exp(-t / 0.025), 0.22, rate)
    kick = envelope(kick, rate, attack=0.001, decay=0.09, release=0.03)
    snare_noise = lowpass(noise(0.18, rate, r), rate, 6000)
    snare = envelope(snare_noise, rate, attack=0.001, decay=0.05, release=0.03)
    mix_into(snare, envelope(tone(190, 0.1, rate), rate, attack=0.001, decay=0.03,
                             release=0.02), 0, 0.5)
    hat_noise = noise(0.05, rate, r)
    hat_noise = [x - y for x, y in zip(hat_noise, lowpass(hat_noise, rate, 3500))]
    hat = envelope(hat_noise, rate, attack=0.0005, decay=0.012, release=0.01)
    return kick, snare, hat


def render():
    rate = RATE
    n = samples(LOOP_SECONDS, rate)
    left = [0.0] * n
    right = [0.0] * n
    v = Voices(rate)
    kick, snare, hat = drums(rate)
    hat_rng = rng(202)

    def put(sig, at_seconds, gain, pan):
        # pan -1 (left) .. 1 (right), constant power; wraps round the loop
        # end so ringing tails continue in the first bar.
        gl = gain * math.cos((pan + 1) * math.pi / 4)
        gr = gain * math.sin((pan + 1) * math.pi / 4)
        at = samples(at_seconds, rate)
        for i, x in enumerate(sig):
            j = (at + i) % n
            left[j] += x * gl
            right[j] += x * gr

    sections = ["A", "A", "B", "A"]
    bar = 0
    for round_no in range(3):
        for s, name in enumerate(sections):
            chords = CHORDS_A if name == "A" else CHORDS_B
            tune = MELODY_A if name == "A" else MELODY_B
            last_a = name == "A" and s == len(sections) - 1
            for k in range(8):
                t0 = bar * BAR
                notes = MELODY_A_END if (last_a and k == 7) else tune[k]
                # Melody: bell in round 1, lead in round 2, both in round 3.
                at = t0
                for pitch, length in notes:
                    if pitch is not None:
                        if round_no in (0, 2):
                            put(v.note("bell", pitch, length), at, 0.32, -0.25)
                        if round_no in (1, 2):
                            put(v.note("lead", pitch - (12 if round_no == 2 else 0), length),
                                at, 0.16 if round_no == 1 else 0.11, 0.2)
                    at += length * EIGHTH
                # Harmony: one or two chords in the bar.
                pair = chords[k] if isinstance(chords[k], tuple) else (chords[k], chords[k])
                for half, name_c in enumerate(pair):
                    root, third, fifth = CHORD_NOTES[name_c]
                    h0 = t0 + half * 4 * EIGHTH
                    # Bass: root, fifth on the beats.
                    for beat, p in enumerate((root, fifth if fifth - root < 12 else root + 7)):
                        put(v.note("bass", p - 12 if p >= 48 else p, 2), h0 + beat * 2 * EIGHTH,
                            0.42, 0.0)
                    # Off-beat chords, up an octave.
                    for off in (1, 3):
                        for p in (root + 12, third + 12, fifth + 12):
                            put(v.note("chord", p + (12 if p + 12 < 60 else 0), 1),
                                h0 + off * EIGHTH, 0.07, 0.35)
                # Drums: kick on 1 and 3, snare on 2 and 4, hats on eighths;
                # the last bar of each section ends on a short snare run.
                for e in range(8):
                    te = t0 + e * EIGHTH
                    if e in (0, 4):
                        put(kick, te, 0.55, 0.0)
                    if e in (2, 6) or (k == 7 and e in (5, 7)):
                        put(snare, te, 0.26 if e in (2, 6) else 0.17, 0.1)
                    put(hat, te, (0.14 if e % 2 else 0.08) * hat_rng.uniform(0.8, 1.0), -0.4)
                bar += 1
    assert bar == BARS
    return normalise([left, right], -6.0)
