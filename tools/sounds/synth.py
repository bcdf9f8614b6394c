"""Small sound-synthesis kit: oscillators, envelopes, filters and WAV output.

Everything works on plain lists of floats in -1..1 at a given sample rate.
Randomness always comes from a seeded random.Random, so the output is the
same on every run.
"""

import math
import random
import wave
from array import array

TAU = 2 * math.pi


def samples(seconds, rate):
    return int(round(seconds * rate))


def silence(seconds, rate):
    return [0.0] * samples(seconds, rate)


def mix_into(dest, src, at=0, gain=1.0):
    """Adds src into dest from sample index `at`, growing dest if needed."""
    end = at + len(src)
    if end > len(dest):
        dest.extend([0.0] * (end - len(dest)))
    for i, v in enumerate(src):
        dest[at + i] += v * gain
    return dest


def tone(freq, seconds, rate, partials=((1, 1.0),), phase=0.0):
    """Additive tone. freq: a number or a function of time in seconds.
    partials: (ratio, amplitude) pairs; those above 0.45 * rate are left out
    so nothing folds back."""
    n = samples(seconds, rate)
    out = [0.0] * n
    fixed = not callable(freq)
    for ratio, amp in partials:
        ph = phase
        for i in range(n):
            f = (freq if fixed else freq(i / rate)) * ratio
            if f < 0.45 * rate:
                out[i] += amp * math.sin(ph)
            ph += TAU * f / rate
    return out


def noise(seconds, rate, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds, rate))]


def envelope(sig, rate, attack=0.002, decay=None, release=0.01, shape=None):
    """Linear attack, optional exponential decay (time constant in seconds),
    and a cosine fade to zero over the last `release` seconds. `shape`, a
    function of time, multiplies in on top."""
    n = len(sig)
    a = max(1, samples(attack, rate))
    r = max(1, samples(release, rate))
    out = [0.0] * n
    for i in range(n):
        t = i / rate
        g = min(1.0, i / a)
        if decay:
            g *= math.exp(-t / decay)
        if i >= n - r:
            g *= 0.5 + 0.5 * math.cos(math.pi * (i - (n - r)) / r)
        if shape:
            g *= shape(t)
        out[i] = sig[i] * g
    return out


def lowpass(sig, rate, cutoff):
    """One-pole low-pass; cutoff: a number or a function of time."""
    out = [0.0] * len(sig)
    y = 0.0
    fixed = not callable(cutoff)
    for i, x in enumerate(sig):
        fc = cutoff if fixed else cutoff(i / rate)
        k = 1.0 - math.exp(-TAU * fc / rate)
        y += k * (x - y)
        out[i] = y
    return out


def highpass(sig, rate, cutoff):
    low = lowpass(sig, rate, cutoff)
    return [x - l for x, l in zip(sig, low)]


def bandpass(sig, rate, centre, q):
    """Two-pole resonant band-pass (unity peak gain); centre: a number or a
    function of time, refreshed every 16 samples."""
    out = [0.0] * len(sig)
    x1 = x2 = y1 = y2 = 0.0
    fixed = not callable(centre)
    b0 = b2 = a1 = a2 = 0.0
    for i, x in enumerate(sig):
        if i % 16 == 0:
            fc = centre if fixed else centre(i / rate)
            fc = min(fc, 0.45 * rate)
            w = TAU * fc / rate
            alpha = math.sin(w) / (2 * q)
            a0 = 1 + alpha
            b0, b2 = alpha / a0, -alpha / a0
            a1, a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
    return out


def fit(sig, rate, seconds):
    """Cuts or pads to an exact length; a cut end gets a short fade."""
    n = samples(seconds, rate)
    if len(sig) >= n:
        sig = sig[:n]
        r = min(n, samples(0.01, rate))
        for j in range(r):
            sig[n - r + j] *= 0.5 + 0.5 * math.cos(math.pi * j / r)
        return sig
    return sig + [0.0] * (n - len(sig))


def normalise(channels, peak_db):
    peak = max(max(abs(v) for v in ch) for ch in channels)
    g = 10 ** (peak_db / 20) / peak if peak > 0 else 1.0
    return [[v * g for v in ch] for ch in channels]


def write_wav(path, channels, rate):
    """16-bit PCM WAV; channels: one list per channel, equal lengths."""
    n = len(channels[0])
    data = array("h", [0]) * (n * len(channels))
    for c, ch in enumerate(channels):
        for i, v in enumerate(ch):
            data[i * len(channels) + c] = max(-32767, min(32767, int(round(v * 32767))))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(len(channels))
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data.tobytes())


def rng(seed):
    return random.Random(seed)
