#!/usr/bin/python3
"""Checks the game's authored content: level pictures, sprite atlas, sounds and font.

    tools/check_content.py [--root ASSETS_DIR] [--only levels|atlas|sounds|font ...] [--levels-per-set N]

Prints one line per fault, naming the file and the pixel, sprite or character, and exits 1 if there is any.
Needs only Debian's python3 and python3-pil.
"""
import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from contentcheck.atlas import check_atlas  # noqa: E402
from contentcheck.font import check_font  # noqa: E402
from contentcheck.levels import LEVELS_PER_SET, check_levels  # noqa: E402
from contentcheck.report import Report  # noqa: E402
from contentcheck.sounds import check_sounds  # noqa: E402

ASSETS = Path(__file__).resolve().parents[1] / "assets"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", help="the assets folder to check (default: the repository's assets/)")
    parser.add_argument("--only", action="append", choices=["levels", "atlas", "sounds", "font"],
                        help="check only these parts (repeatable)")
    parser.add_argument("--levels-per-set", type=int, default=LEVELS_PER_SET,
                        help=f"levels each set must list (default {LEVELS_PER_SET})")
    args = parser.parse_args()
    root = Path(args.root).resolve() if args.root else ASSETS
    if not root.is_dir():
        print(f"{args.root}: no such folder", file=sys.stdout)
        return 1
    report = Report(root, args.root or "assets")
    parts = args.only or ["levels", "atlas", "sounds", "font"]
    if "levels" in parts:
        check_levels(root, report, args.levels_per_set)
    if "atlas" in parts:
        check_atlas(root, report)
    if "sounds" in parts:
        check_sounds(root, report)
    if "font" in parts:
        check_font(root, report)
    if report.faults:
        print(f"content check: {report.faults} fault{'s' if report.faults > 1 else ''}")
        return 1
    print(f"content check: {', '.join(parts)} OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
