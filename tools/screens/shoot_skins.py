#!/usr/bin/python3
"""Screenshots of every skin as it is played: each brick, ball and paddle skin on Classic Easy 1 and
Hard 1, at 540x960 and 1080x1920, drawn headless, then side-by-side sheets per size: the bricks of
the picture, and the ball waiting on the paddle, each enlarged pixel for pixel.

    tools/screens/shoot_skins.py --game build/ci/pixelbricks --out build/skins
"""
import argparse
import sqlite3
import subprocess
import tempfile
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
KINDS = {"brick": ("SelectedBrick", "BricksUnlocked_", 4), "ball": ("SelectedBall", "BallsUnlocked_", 6),
         "paddle": ("SelectedPaddle", "PaddlesUnlocked_", 6)}
# Shares of the screen: the middle of Classic 1's picture, and the paddle with its waiting ball.
CROPS = {"brick": "0.34,0.30,0.66,0.48", "ball": "0.40,0.76,0.60,0.80", "paddle": "0.34,0.76,0.66,0.81"}
ZOOM = {"540x960": 3, "1080x1920": 2}
SIZES = ["540x960", "1080x1920"]
DIFFICULTIES = ["easy", "hard"]


def seed(folder, key, unlock, item):
    """A player who has seen the help and owns and wears item `item` of one kind."""
    with sqlite3.connect(folder / "prefs.sqlite") as db:
        db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)")
        for k, v in {"FirstTime": 1, key: item, unlock + str(item): 1}.items():
            db.execute("INSERT OR REPLACE INTO prefs VALUES (?, ?)", (k, v))


def shoot(game, out, kind, item, difficulty, size):
    key, unlock, _ = KINDS[kind]
    png = out / f"{kind}{item}_{difficulty}_{size}.png"
    with tempfile.TemporaryDirectory() as folder:
        seed(Path(folder), key, unlock, item)
        # Play is up, the ball waits on the paddle, every brick stands.
        subprocess.run([game, "--headless", "--fast", "--data-dir", folder, "--seed", "5", "--size", size,
                        "--play", f"classic:{difficulty}:1", "--seconds", "10", "--screenshot", str(png)],
                       check=True, stdout=subprocess.DEVNULL)
    return png


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", type=Path, default=REPO / "build" / "ci" / "pixelbricks")
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        for kind, (_, _, count) in KINDS.items():
            shots = [shoot(args.game, args.out, kind, item, difficulty, size)
                     for item in range(count) for difficulty in DIFFICULTIES]
            sheet = args.out / f"skins_{kind}_{size}.png"
            subprocess.run([str(REPO / "tools" / "contact_sheet.py"), "shots", str(sheet), "--columns", "4",
                            "--crop", CROPS[kind], "--zoom", str(ZOOM[size]), *map(str, shots)], check=True)


if __name__ == "__main__":
    main()
