"""Noto emoji artwork (Apache-2.0, npm package @iconify-json/noto) rasterised with rsvg-convert.

Level pictures and some sprites start from these drawings; this module only turns an icon name into pixels.
"""
import io
import json
import subprocess
from functools import lru_cache
from pathlib import Path

from PIL import Image

REPO = Path(__file__).resolve().parents[1]
ICONS_JSON = REPO / "node_modules" / "@iconify-json" / "noto" / "icons.json"


@lru_cache(maxsize=1)
def _icon_set():
    if not ICONS_JSON.exists():
        raise SystemExit(f"{ICONS_JSON.relative_to(REPO)}: missing; run `npm ci` in the repository root")
    return json.loads(ICONS_JSON.read_text(encoding="utf-8"))


def svg_of(name):
    """The icon as a standalone SVG document; aliases resolve to their parent drawing."""
    icons = _icon_set()
    seen = set()
    while name in icons["aliases"] and name not in seen:
        seen.add(name)
        name = icons["aliases"][name]["parent"]
    if name not in icons["icons"]:
        raise KeyError(f"emoji '{name}' is not in @iconify-json/noto")
    icon = icons["icons"][name]
    left, top = icon.get("left", 0), icon.get("top", 0)
    width, height = icon.get("width", icons.get("width", 16)), icon.get("height", icons.get("height", 16))
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'viewBox="{left} {top} {width} {height}">{icon["body"]}</svg>'
    )


def render(name, size):
    """RGBA image of the emoji, size x size pixels."""
    return render_svg(svg_of(name), size, size)


def render_svg(svg, width, height):
    png = subprocess.run(
        ["rsvg-convert", "-w", str(width), "-h", str(height), "-f", "png"],
        input=svg.encode("utf-8"),
        capture_output=True,
        check=True,
    ).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")
