#!/usr/bin/python3
"""Synthesises every sound of the game into assets/sounds/ as Ogg Vorbis and prints their levels.

Needs python3-numpy, sox (to measure) and vorbis-tools (to encode). The same seed gives the same
files.
"""
import subprocess
import sys
import tempfile
from pathlib import Path

import numpy as np

TOOLS = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(TOOLS))

from sounds.effects import EFFECTS, LOOPS  # noqa: E402
from sounds.music import music  # noqa: E402
from sounds.synth import fade_edges, normalise, write_wav  # noqa: E402

OUT = TOOLS.parent / "assets" / "sounds"
EFFECT_RATE, MUSIC_RATE = 22050, 44100
SEED = 20240611
# Loudness targets (RMS dBFS): one-shots sit together, loops and music lower so effects stay on top of them.
ONE_SHOT_DB, LOOP_DB, MUSIC_DB = -17.0, -20.0, -21.0


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        for number, (name, make) in enumerate(EFFECTS.items()):
            rng = np.random.default_rng(SEED + number)
            signal = make(EFFECT_RATE, rng)
            if name in LOOPS:
                signal = normalise(signal, LOOP_DB)
            else:
                signal = normalise(fade_edges(signal, EFFECT_RATE), ONE_SHOT_DB)
            # Quality 3 keeps the clicks' and the rattles' attacks; the eleven effects as WAV took
            # some 430 KB more of the browser's first download.
            _encode(scratch, signal, EFFECT_RATE, OUT / name, ["-q", "3"])
        song = normalise(music(MUSIC_RATE, np.random.default_rng(SEED)), MUSIC_DB)
        # Quality 1 at 32 kHz: the synthesised song has little above 16 kHz, and the browser's first
        # download (which carries it) must stay under 3 MB; quality 5 at 44.1 kHz took 190 KB more.
        _encode(scratch, song, MUSIC_RATE, OUT / "music.ogg", ["-q", "1", "--resample", "32000"])
    for path in sorted(OUT.iterdir()):
        print(f"{path.name:<18} {_levels(path)}")


def _encode(scratch, signal, rate, out, quality):
    wav = Path(scratch) / out.with_suffix(".wav").name
    write_wav(wav, signal, rate)
    # A fixed stream serial number: oggenc picks a random one, which would change the file on every run.
    subprocess.run(["oggenc", "--quiet", *quality, "--serial", "1", "-o", str(out), str(wav)], check=True)


def _levels(path):
    stat = subprocess.run(["sox", str(path), "-n", "stat"], capture_output=True, text=True).stderr
    values = dict(line.split(":", 1) for line in stat.splitlines() if ":" in line)
    seconds = float(values["Length (seconds)"])
    peak = max(abs(float(values["Maximum amplitude"])), abs(float(values["Minimum amplitude"])))
    rms = float(values["RMS     amplitude"])
    return f"{seconds:6.2f} s  peak {20 * np.log10(peak):6.1f} dBFS  rms {20 * np.log10(rms):6.1f} dBFS"


if __name__ == "__main__":
    main()
