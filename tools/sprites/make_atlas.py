#!/usr/bin/python3
"""Paints every sprite listed in tools/sprites/sprites.json and packs them into assets/sprites/atlas.png
and atlas.json.

Needs python3-pil, python3-numpy, rsvg-convert, fonts-noto-cjk and the npm package @iconify-json/noto.
"""
import json
import sys
from pathlib import Path

TOOLS = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(TOOLS))

import jsonfmt  # noqa: E402
from sprites.pack import pack  # noqa: E402
from sprites.painters import PAINTERS  # noqa: E402

REPO = TOOLS.parent
LIST = TOOLS / "sprites" / "sprites.json"
OUT = REPO / "assets" / "sprites"


def main():
    listed = json.loads(LIST.read_text(encoding="utf-8"))
    sprites, borders = {}, {}
    for name, spec in listed["sprites"].items():
        if spec["draw"] not in PAINTERS:
            raise SystemExit(f"{LIST.relative_to(REPO)}: sprite '{name}' uses unknown painter "
                             f"'{spec['draw']}'")
        image = PAINTERS[spec["draw"]](spec)
        if "border" in spec:
            borders[name] = spec["border"]
        sprites[name] = image
    atlas, places = pack(sprites)
    OUT.mkdir(parents=True, exist_ok=True)
    atlas.save(OUT / "atlas.png", optimize=True)
    manifest = {"image": "atlas.png", "sprites": {}}
    for name in sorted(places):
        x, y, w, h = places[name]
        entry = {"x": x, "y": y, "w": w, "h": h}
        if name in borders:
            entry["border"] = borders[name]
        manifest["sprites"][name] = entry
    (OUT / "atlas.json").write_text(jsonfmt.dumps(manifest) + "\n", encoding="utf-8")
    print(f"assets/sprites/atlas.png: {atlas.width}x{atlas.height}, {len(places)} sprites")


if __name__ == "__main__":
    main()
