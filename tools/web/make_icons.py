#!/usr/bin/python3
"""Draws the web app's icons from the game's own art: the first Classic level's picture as a wall
of bricks over the paddle and a ball, on the page's theme colour. Writes icon-192.png and
icon-512.png (art up to the edges' margin, for browsers that show the square) and
icon-maskable-512.png (art inside the circle that every launcher's mask keeps, the middle 80%).

    tools/web/make_icons.py ASSETS_DIR OUT_DIR
"""

import json
import sys
from pathlib import Path

from PIL import Image

BACKGROUND = (0x10, 0x18, 0x20, 255)  # the page's theme colour (src/app/web/shell.html)


def sprite(atlas, frames, name):
    frame = frames[name]
    return atlas.crop((frame["x"], frame["y"], frame["x"] + frame["w"], frame["y"] + frame["h"]))


def paste_scaled(icon, art, box, smooth):
    """Fits `art` into `box` (left, top, width, height), keeping its shape, centred."""
    left, top, width, height = box
    scale = min(width / art.width, height / art.height)
    size = (max(1, round(art.width * scale)), max(1, round(art.height * scale)))
    art = art.resize(size, Image.LANCZOS if smooth else Image.NEAREST)
    icon.alpha_composite(art, (round(left + (width - size[0]) / 2), round(top + (height - size[1]) / 2)))


def draw(assets, size, art_fraction):
    atlas = Image.open(assets / "sprites" / "atlas.png").convert("RGBA")
    frames = json.loads((assets / "sprites" / "atlas.json").read_text())["sprites"]
    level = Image.open(assets / "levels" / "classic" / "01.png").convert("RGBA")
    level = level.crop(level.getbbox())  # the picture without its transparent margin
    icon = Image.new("RGBA", (size, size), BACKGROUND)
    side = size * art_fraction
    left = (size - side) / 2
    top = (size - side) / 2
    # The picture's pixels stay square bricks; the paddle and ball are drawn art, scaled smoothly.
    paste_scaled(icon, level, (left, top, side, side * 0.66), smooth=False)
    paste_scaled(icon, sprite(atlas, frames, "ball_0"), (left + side * 0.42, top + side * 0.70, side * 0.16, side * 0.12), True)
    paste_scaled(icon, sprite(atlas, frames, "paddle_0"), (left + side * 0.2, top + side * 0.86, side * 0.6, side * 0.14), True)
    return icon


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    assets, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    for size in (192, 512):
        draw(assets, size, 0.84).save(out / f"icon-{size}.png", optimize=True)
    # A circle of 80% of the side holds a square of 80% / sqrt(2) = 56% of it.
    draw(assets, 512, 0.56).save(out / "icon-maskable-512.png", optimize=True)


if __name__ == "__main__":
    main()
