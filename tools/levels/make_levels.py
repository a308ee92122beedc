#!/usr/bin/python3
"""Draws the level pictures of both sets from tools/levels/sources.json and writes assets/levels/levels.json.

Run from anywhere: `tools/levels/make_levels.py [--only classic/07]`. Needs rsvg-convert, python3-pil,
python3-numpy and the npm package @iconify-json/noto (`npm ci`).
"""
import argparse
import json
import sys
from multiprocessing import Pool
from pathlib import Path

import numpy as np
from PIL import Image

TOOLS = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(TOOLS))

import jsonfmt  # noqa: E402
from contentcheck.levels import MIN_WALL_DISTANCE, SIZE, picture_faults  # noqa: E402
from emoji import render  # noqa: E402
from levels.pixelate import drop_specks, pixelate  # noqa: E402
from levels.walls import wall_mask  # noqa: E402

REPO = TOOLS.parent
SOURCES = TOOLS / "levels" / "sources.json"
OUT = REPO / "assets" / "levels"
RENDER_PX = 512
SMALLEST_GROUP = 3
PUSH_DISTANCE = MIN_WALL_DISTANCE + 16


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", help="redraw only pictures whose file starts with this, e.g. classic/07")
    args = parser.parse_args()
    sources = json.loads(SOURCES.read_text(encoding="utf-8"))
    wall = tuple(sources["wall_color"])
    _refuse_repeats(sources["sets"])

    jobs = []
    for set_name, entries in sources["sets"].items():
        low, high = sources["brick_targets"][set_name]
        for number, entry in enumerate(entries, start=1):
            file = f"{set_name}/{number:02d}.png"
            target = low + (high - low) * (number - 1) / max(len(entries) - 1, 1)
            if not args.only or file.startswith(args.only):
                jobs.append((file, entry, wall, sources["default_colors"], target))
    with Pool() as pool:
        faults = [fault for found in pool.map(_build, jobs) for fault in found]
    for fault in faults:
        print(fault, file=sys.stderr)
    _write_index(sources, wall)
    return 1 if faults else 0


def _build(job):
    file, entry, wall, default_colors, target = job
    picture = Image.fromarray(draw_level(entry, wall, default_colors, target), "RGBA")
    (OUT / file).parent.mkdir(parents=True, exist_ok=True)
    picture.save(OUT / file, optimize=True)
    faults = []
    picture_faults(picture, wall, _listing(entry), faults.append)
    return [f"{file} ({entry['icon']}): {message}" for message in faults]


def _write_index(sources, wall):
    """levels.json from the pictures on disk, so a partial redraw still lists true counts."""
    index = {"wall_color": {"rgba": list(wall), "float": [c / 255 for c in wall]}, "sets": {}}
    for set_name, entries in sources["sets"].items():
        listed = index["sets"][set_name] = []
        for number, entry in enumerate(entries, start=1):
            file = f"{set_name}/{number:02d}.png"
            picture = Image.open(OUT / file).convert("RGBA")
            stats = picture_faults(picture, wall, _listing(entry), lambda message: None)
            listed.append(dict({"file": file, "name": entry["name"], "bricks": stats["bricks"],
                                "walls": stats["walls"]}, **_listing(entry)))
            print(f"{file}: {entry['name']:<22} bricks {stats['bricks']:4d} walls {stats['walls']:4d}")
    (OUT / "levels.json").write_text(jsonfmt.dumps(index, open_levels=3) + "\n", encoding="utf-8")


def _listing(entry):
    """What levels.json promises about a picture, which the content check holds it to."""
    return {"walls_expected": bool(entry.get("walls")), "soft_alpha": "alpha" in entry}


def _refuse_repeats(sets):
    icons = [entry["icon"] for entries in sets.values() for entry in entries]
    repeats = sorted({icon for icon in icons if icons.count(icon) > 1})
    if repeats:
        raise SystemExit(f"{SOURCES.relative_to(REPO)}: emoji used twice: {', '.join(repeats)}")


def draw_level(entry, wall, default_colors, target_bricks):
    """The 50x50 RGBA picture (top row first, as stored in the PNG).

    Without a fixed "span" the picture is drawn at the size whose brick count comes closest to the level's
    place on the set's difficulty curve, so that levels grow steadily whatever the shape of their drawing.
    """
    drawing = render(entry["icon"], RENDER_PX)
    colors = entry.get("colors", default_colors)

    def art_at(span):
        return drop_specks(pixelate(drawing, span, colors), SMALLEST_GROUP)

    if "span" in entry:
        art = art_at(entry["span"])
    else:
        art = _closest(art_at, entry.get("min_span", 16), entry.get("max_span", SIZE), target_bricks)
    if entry.get("mirror"):
        art = art[:, ::-1]
    h, w = art.shape[:2]
    canvas = np.zeros((SIZE, SIZE, 4), np.uint8)
    x0 = (SIZE - w) // 2 + entry.get("dx", 0)
    top = (SIZE - h) // 2 - entry.get("dy", 0)
    if x0 < 0 or top < 0 or x0 + w > SIZE or top + h > SIZE:
        raise ValueError(f"{entry['icon']}: a {w}x{h} picture moved by dx/dy leaves the {SIZE}x{SIZE} grid")
    canvas[top:top + h, x0:x0 + w] = art
    _push_from_wall(canvas, wall)
    if "alpha" in entry:
        canvas[canvas[:, :, 3] > 0, 3] = entry["alpha"]
    walls_up = wall_mask(entry.get("walls", []), np.flipud(canvas[:, :, 3] > 0))
    canvas[np.flipud(walls_up)] = wall
    return canvas


def _closest(art_at, low, high, target):
    """The art whose brick count is nearest the target; bricks grow with the span, so bisect on it."""
    def bricks(art):
        return int((art[:, :, 3] > 0).sum())

    while high - low > 1:
        middle = (low + high) // 2
        if bricks(art_at(middle)) < target:
            low = middle
        else:
            high = middle
    return min((art_at(low), art_at(high)), key=lambda art: abs(bricks(art) - target))


def _push_from_wall(canvas, wall):
    """Moves picture colours that a player could mistake for the wall colour well away from it."""
    rgb = canvas[:, :, :3].astype(float)
    offset = rgb - np.array(wall[:3], float)
    distance = np.linalg.norm(offset, axis=2)
    close = (canvas[:, :, 3] > 0) & (distance < PUSH_DISTANCE)
    if not close.any():
        return
    # The wall colour is a corner of the colour cube, so stretching the offset from it stays inside the cube.
    direction = offset[close] / np.maximum(distance[close], 1e-6)[:, None]
    direction[distance[close] < 1e-6] = (0.0, 0.0, -1.0)
    pushed = np.array(wall[:3], float) + direction * PUSH_DISTANCE
    canvas[close, :3] = np.clip(pushed, 0, 255).round().astype(np.uint8)

if __name__ == "__main__":
    sys.exit(main())
