#!/usr/bin/python3
"""Synthesises every sound of the game into assets/sounds/ (WAV effects, OGG music) and prints their levels.

Needs python3-numpy, sox (to measure) and vorbis-tools (to encode the OGG). The same seed gives the same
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
    for number, (name, make) in enumerate(EFFECTS.items()):
        rng = np.random.default_rng(SEED + number)
        signal = make(EFFECT_RATE, rng)
        if name in LOOPS:
            signal = normalise(signal, LOOP_DB)
        else:
            signal = normalise(fade_edges(signal, EFFECT_RATE), ONE_SHOT_DB)
        write_wav(OUT / name, signal, EFFECT_RATE)
    song = normalise(music(MUSIC_RATE, np.random.default_rng(SEED)), MUSIC_DB)
    with tempfile.TemporaryDirectory() as scratch:
        wav = Path(scratch) / "music.wav"
        write_wav(wav, song, MUSIC_RATE)
        # A fixed stream serial number: sox picks a random one, which would change the file on every run.
        # Quality 1 at 32 kHz: the synthesised song has little above 16 kHz, and the browser's first
        # download (which carries it) must stay under 3 MB; quality 5 at 44.1 kHz took 190 KB more.
        encode = ["oggenc", "--quiet", "-q", "1", "--resample", "32000", "--serial", "1", "-o", str(OUT / "music.ogg"),
                  str(wav)]
        subprocess.run(encode, check=True)
    for path in sorted(OUT.iterdir()):
        print(f"{path.name:<18} {_levels(path)}")


def _levels(path):
    stat = subprocess.run(["sox", str(path), "-n", "stat"], capture_output=True, text=True).stderr
    values = dict(line.split(":", 1) for line in stat.splitlines() if ":" in line)
    seconds = float(values["Length (seconds)"])
    peak = max(abs(float(values["Maximum amplitude"])), abs(float(values["Minimum amplitude"])))
    rms = float(values["RMS     amplitude"])
    return f"{seconds:6.2f} s  peak {20 * np.log10(peak):6.1f} dBFS  rms {20 * np.log10(rms):6.1f} dBFS"


if __name__ == "__main__":
    main()
