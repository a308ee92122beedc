#!/usr/bin/python3
"""Cuts the game's font: Noto Sans CJK SC Bold reduced to the characters the game shows.

Needs fonts-noto-cjk and python3-fonttools (regeneration only). Rerun after scene or template texts change:
the subset takes every string of assets/scenes/*.json and assets/templates/*.json.
"""
import sys
from pathlib import Path

from fontTools import subset
from fontTools.ttLib import TTCollection

TOOLS = Path(__file__).resolve().parent
sys.path.insert(0, str(TOOLS))

from contentcheck.texts import required_characters  # noqa: E402

REPO = TOOLS.parent
SOURCE = Path("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc")
FAMILY = "Noto Sans CJK SC"
OUT = REPO / "assets" / "fonts" / "NotoSansCJKsc-Bold-subset.otf"


def main():
    if not SOURCE.exists():
        raise SystemExit(f"{SOURCE}: missing; install the Debian package fonts-noto-cjk")
    font = next((f for f in TTCollection(str(SOURCE)).fonts if f["name"].getDebugName(1) == FAMILY), None)
    if font is None:
        raise SystemExit(f"{SOURCE}: has no face named {FAMILY}")
    wanted = required_characters(REPO / "assets")
    missing = sorted(c for c in wanted if ord(c) not in font.getBestCmap())
    if missing:
        raise SystemExit(f"{FAMILY} cannot draw: {' '.join(f'U+{ord(c):04X}' for c in missing)}")

    options = subset.Options()
    options.layout_features = ["kern", "liga", "locl"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in wanted])
    subsetter.subset(font)
    font.recalcTimestamp = False  # keeps the source's date, so regenerating gives the same bytes
    OUT.parent.mkdir(parents=True, exist_ok=True)
    font.save(OUT)
    print(f"{OUT.relative_to(REPO)}: {len(wanted)} characters, {OUT.stat().st_size // 1024} KB")


if __name__ == "__main__":
    main()
