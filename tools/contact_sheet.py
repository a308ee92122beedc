#!/usr/bin/python3
"""Review sheets: every level of a set enlarged on a grid, or every sprite of the atlas with its name.

    tools/contact_sheet.py levels classic out.png [--scale 4]
    tools/contact_sheet.py atlas out.png
    tools/contact_sheet.py shots out.png A.png B.png ... [--crop 0.2,0.2,0.8,0.5] [--zoom 2] [--columns 8]
Walls are drawn as the game shows them (grey steel), empty pixels on a dark checkerboard.
"""
import argparse
import json
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

REPO = Path(__file__).resolve().parents[1]
FONT = REPO / "assets" / "fonts" / "NotoSansCJKsc-Bold-subset.otf"
INK, PAPER = (235, 238, 245), (28, 30, 40)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    sub = parser.add_subparsers(dest="what", required=True)
    levels = sub.add_parser("levels")
    levels.add_argument("set", choices=["classic", "special"])
    levels.add_argument("out", type=Path)
    levels.add_argument("--scale", type=int, default=4)
    levels.add_argument("--columns", type=int, default=10)
    levels.add_argument("--easy", action="store_true", help="show Special walls vanished, as on Easy")
    atlas = sub.add_parser("atlas")
    atlas.add_argument("out", type=Path)
    atlas.add_argument("--columns", type=int, default=10)
    atlas.add_argument("--cell", type=int, default=150)
    shots = sub.add_parser("shots", help="screenshots side by side, each labelled with its file name")
    shots.add_argument("out", type=Path)
    shots.add_argument("files", type=Path, nargs="+")
    shots.add_argument("--columns", type=int, default=8)
    shots.add_argument("--crop", default="0,0,1,1", help="left,top,right,bottom as shares of each shot")
    shots.add_argument("--zoom", type=int, default=1, help="enlarge the crop this many times, pixel for pixel")
    args = parser.parse_args()
    sheets = {"levels": level_sheet, "atlas": atlas_sheet, "shots": shots_sheet}
    sheet = sheets[args.what](args)
    sheet.save(args.out)
    print(f"{args.out}: {sheet.size[0]}x{sheet.size[1]}")


def font(size):
    return ImageFont.truetype(str(FONT), size) if FONT.exists() else ImageFont.load_default()


def level_sheet(args):
    index = json.loads((REPO / "assets" / "levels" / "levels.json").read_text(encoding="utf-8"))
    wall = tuple(index["wall_color"]["rgba"])
    entries = index["sets"][args.set]
    side, label = 50 * args.scale, 34
    rows = (len(entries) + args.columns - 1) // args.columns
    sheet = Image.new("RGB", (args.columns * (side + 8) + 8, rows * (side + label + 8) + 8), PAPER)
    draw = ImageDraw.Draw(sheet)
    for i, entry in enumerate(entries):
        tile = level_tile(Image.open(REPO / "assets" / "levels" / entry["file"]).convert("RGBA"), wall,
                          args.scale, vanish_walls=args.easy)
        x, y = 8 + (i % args.columns) * (side + 8), 8 + (i // args.columns) * (side + label + 8)
        sheet.paste(tile, (x, y))
        draw.text((x, y + side + 2), f"{i + 1}. {entry['name']}", fill=INK, font=font(15))
        counts = f"{entry['bricks']} bricks, {entry['walls']} walls"
        draw.text((x, y + side + 18), counts, fill=(150, 155, 170), font=font(12))
    return sheet


def level_tile(picture, wall, scale, vanish_walls):
    side = 50 * scale
    tile = Image.new("RGB", (side, side))
    draw = ImageDraw.Draw(tile)
    pixels = picture.load()
    for y in range(50):
        for x in range(50):
            box = (x * scale, y * scale, (x + 1) * scale - 1, (y + 1) * scale - 1)
            p = pixels[x, y]
            if p[3] == 0 or (vanish_walls and p == wall):
                draw.rectangle(box, fill=(44, 46, 58) if (x + y) % 2 else (50, 52, 66))
            elif p == wall:
                draw.rectangle(box, fill=(150, 152, 160), outline=(96, 98, 108))
                draw.line((box[0], box[3], box[2], box[1]), fill=(96, 98, 108))
            else:
                a = p[3] / 255
                draw.rectangle(box, fill=tuple(round(c * a + 47 * (1 - a)) for c in p[:3]))
    if scale >= 3:
        for i in range(0, side, scale * 10):
            draw.line((i, 0, i, side), fill=(80, 84, 100))
            draw.line((0, i, side, i), fill=(80, 84, 100))
    return tile


def atlas_sheet(args):
    manifest = json.loads((REPO / "assets" / "sprites" / "atlas.json").read_text(encoding="utf-8"))
    atlas = Image.open(REPO / "assets" / "sprites" / manifest["image"]).convert("RGBA")
    names = sorted(manifest["sprites"])
    cell, label = args.cell, 18
    rows = (len(names) + args.columns - 1) // args.columns
    sheet = Image.new("RGBA", (args.columns * cell, rows * (cell + label)), (70, 74, 92, 255))
    draw = ImageDraw.Draw(sheet)
    for i, name in enumerate(names):
        s = manifest["sprites"][name]
        sprite = atlas.crop((s["x"], s["y"], s["x"] + s["w"], s["y"] + s["h"]))
        fit = min((cell - 10) / sprite.width, (cell - 10) / sprite.height, 3)
        sprite = sprite.resize((max(1, round(sprite.width * fit)), max(1, round(sprite.height * fit))),
                               Image.LANCZOS if fit < 1 else Image.NEAREST)
        x, y = (i % args.columns) * cell, (i // args.columns) * (cell + label)
        if (i // args.columns + i) % 2:
            draw.rectangle((x, y, x + cell - 1, y + cell + label - 1), fill=(80, 84, 104, 255))
        sheet.alpha_composite(sprite, (x + (cell - sprite.width) // 2, y + (cell - sprite.height) // 2))
        size = 12
        while size > 7 and draw.textlength(name, font=font(size)) > cell - 6:
            size -= 1
        draw.text((x + 3, y + cell), name, fill=INK, font=font(size))
    return sheet


def shots_sheet(args):
    left, top, right, bottom = (float(v) for v in args.crop.split(","))
    tiles = []
    for file in args.files:
        shot = Image.open(file).convert("RGB")
        w, h = shot.size
        tile = shot.crop((round(left * w), round(top * h), round(right * w), round(bottom * h)))
        tiles.append((file.stem, tile.resize((tile.width * args.zoom, tile.height * args.zoom), Image.NEAREST)))
    cell_w = max(t.width for _, t in tiles) + 8
    cell_h = max(t.height for _, t in tiles) + 26
    rows = (len(tiles) + args.columns - 1) // args.columns
    sheet = Image.new("RGB", (args.columns * cell_w + 8, rows * cell_h + 8), PAPER)
    draw = ImageDraw.Draw(sheet)
    for i, (name, tile) in enumerate(tiles):
        x, y = 8 + (i % args.columns) * cell_w, 8 + (i // args.columns) * cell_h
        sheet.paste(tile, (x, y))
        draw.text((x, y + tile.height + 3), name, fill=INK, font=font(15))
    return sheet


if __name__ == "__main__":
    sys.exit(main())
