"""Packs sprites into one atlas: tallest first into shelves, each sprite with its edge pixels repeated once
around it and one clear pixel beyond, so bilinear sampling at a sprite's border never picks up a neighbour."""
from PIL import Image

EXTRUDE, GAP = 1, 1
MAX_SIDE = 4096
# The height is only rounded up to a few rows, not to a power of two: the software renderer uploads and
# keeps every row of the atlas, and empty rows cost the first frame and memory for nothing.
HEIGHT_STEP = 16


def pack(sprites):
    """sprites: {name: RGBA image}. Returns (atlas image, {name: (x, y, w, h)})."""
    order = sorted(sprites, key=lambda n: (-sprites[n].height, -sprites[n].width, n))
    pad = EXTRUDE + GAP
    area = sum((s.width + 2 * pad) * (s.height + 2 * pad) for s in sprites.values())
    width = 256
    while width * width < area * 1.15 or width < max(s.width for s in sprites.values()) + 2 * pad:
        width *= 2
    for attempt_width in (width, width * 2, width * 4):
        if attempt_width > MAX_SIDE:
            break
        places = _shelves(order, sprites, attempt_width, pad)
        height = _round_up(max(y + sprites[n].height + pad for n, (x, y) in places.items()), HEIGHT_STEP)
        if height <= MAX_SIDE:
            return _compose(sprites, places, attempt_width, height), {
                n: (x, y, sprites[n].width, sprites[n].height) for n, (x, y) in places.items()}
    raise ValueError(f"sprites do not fit in {MAX_SIDE}x{MAX_SIDE}")


def _shelves(order, sprites, width, pad):
    places, x, y, shelf = {}, pad, pad, 0
    for name in order:
        w, h = sprites[name].size
        if x + w + pad > width:
            x, y, shelf = pad, y + shelf + 2 * pad, 0
        places[name] = (x, y)
        x += w + 2 * pad
        shelf = max(shelf, h)
    return places


def _round_up(n, step):
    return -(-n // step) * step


def _compose(sprites, places, width, height):
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for name, (x, y) in places.items():
        sprite = sprites[name]
        w, h = sprite.size
        extruded = sprite.resize((w + 2 * EXTRUDE, h + 2 * EXTRUDE), Image.NEAREST)
        extruded.paste(sprite, (EXTRUDE, EXTRUDE))
        extruded.paste(sprite.crop((0, 0, w, 1)), (EXTRUDE, 0))
        extruded.paste(sprite.crop((0, h - 1, w, h)), (EXTRUDE, h + EXTRUDE))
        extruded.paste(extruded.crop((EXTRUDE, 0, EXTRUDE + 1, h + 2 * EXTRUDE)), (0, 0))
        extruded.paste(extruded.crop((w, 0, w + EXTRUDE, h + 2 * EXTRUDE)), (w + EXTRUDE, 0))
        atlas.paste(extruded, (x - EXTRUDE, y - EXTRUDE))
    return atlas
