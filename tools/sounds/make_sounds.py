#!/usr/bin/env python3
"""Makes the games' sound files from their recipes (effects.py, music.py).

    python3 tools/sounds/make_sounds.py [--only NAME ...]

Writes into assets/lettershoot/sounds/ and assets/level1game/sounds/.
WAV files are 16-bit PCM; MP3 files are encoded with lame. Needs python3
and lame."""

import argparse
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # leave no caches in the source tree
sys.path.insert(0, str(HERE))

import effects  # noqa: E402
import music  # noqa: E402
from synth import normalise, write_wav  # noqa: E402

ROOT = HERE.parent.parent
SHOOT = ROOT / "assets/lettershoot/sounds"
BALL = ROOT / "assets/level1game/sounds"

# Bit rates leave room in the first frame for the encoder's tag, which
# tells decoders the exact length (no delay at the start, no padding at the
# end, no gap when the music loops).
MONO_22K = ["-b", "64"]
MONO_11K = ["-b", "32"]
MUSIC = ["--abr", "32"]  # stays below 800 KB for 195.66 s of stereo

# name: (folder, file, recipe, rate, peak dBFS, lame options or None for WAV)
SOUNDS = {
    "outCard": (SHOOT, "outCard.mp3", effects.out_card, 22050, -1.0, MONO_22K),
    "hit": (SHOOT, "hit.mp3", effects.hit, 22050, -1.0, MONO_22K),
    "notHit": (SHOOT, "notHit.mp3", effects.not_hit, 22050, -1.0, MONO_22K),
    "back": (SHOOT, "back.mp3", effects.back, 22050, -3.0, MONO_22K),
    "bg": (BALL, "bg.mp3", None, music.RATE, None, MUSIC),
    "throw": (BALL, "throw.wav", effects.throw, 5512, -2.0, None),
    "tick": (BALL, "tick.wav", effects.tick, 5512, -3.0, None),
    "click": (BALL, "click.mp3", effects.click, 11025, -3.0, MONO_11K),
    "door": (BALL, "door.mp3", effects.door, 11025, -2.0, MONO_11K),
    "right": (BALL, "right.wav", effects.right, 5512, -1.0, None),
}


def make(name):
    folder, file_name, recipe, rate, peak, lame = SOUNDS[name]
    folder.mkdir(parents=True, exist_ok=True)
    channels = music.render() if recipe is None else normalise([recipe(rate)], peak)
    out = folder / file_name
    if lame is None:
        write_wav(out, channels, rate)
        return
    with tempfile.TemporaryDirectory() as tmp:
        wav = pathlib.Path(tmp) / "in.wav"
        write_wav(wav, channels, rate)
        mode = "m" if len(channels) == 1 else "j"
        subprocess.run(["lame", "--quiet", "-m", mode, *lame, "--resample", str(rate / 1000),
                        str(wav), str(out)], check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--only", nargs="*", choices=sorted(SOUNDS))
    args = parser.parse_args()
    for name in args.only or SOUNDS:
        make(name)
        print(name, "->", SOUNDS[name][1])


if __name__ == "__main__":
    main()
