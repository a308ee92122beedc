"""Wall features of a level: shapes in the reserved wall colour, described in a level's source entry.

Coordinates are the game's: x to the right, y upward from the bottom-left pixel. A box is [x, y, w, h], or
the word "picture" for the picture's bounding box grown by "margin". A frame may keep only some "sides", open
centred "gaps" in them, or keep only "corners" arms of that length; bars and pegs repeat every "step" pixels
inside their box. Walls fill only empty pixels unless a shape says "over": true, so a frame hugs the picture
instead of eating it.
"""
import numpy as np

SIZE = 50


def wall_mask(shapes, picture_alpha):
    """Boolean (y-up) mask of wall pixels for a picture whose opacity is `picture_alpha` (y-up)."""
    walls = np.zeros((SIZE, SIZE), bool)
    bbox = _bbox(picture_alpha)
    for shape in shapes:
        kind = next(k for k in _SHAPES if k in shape)
        mask = _SHAPES[kind](shape, _box(shape[kind], shape, bbox))
        if kind == "cut":
            walls &= ~mask
            continue
        if not shape.get("over", False):
            mask &= ~picture_alpha
        walls |= mask
    return walls


def _bbox(alpha):
    ys, xs = np.nonzero(alpha)
    return xs.min(), ys.min(), xs.max() - xs.min() + 1, ys.max() - ys.min() + 1


def _box(spec, shape, bbox):
    if isinstance(spec, list) and len(spec) == 4:
        return spec
    if spec == "picture":
        m = shape.get("margin", 0)
        x, y, w, h = bbox
        return [x - m, y - m, w + 2 * m, h + 2 * m]
    raise ValueError(f"a wall box is [x, y, w, h] or \"picture\", not {spec!r}")


def _grid():
    ys, xs = np.mgrid[0:SIZE, 0:SIZE]
    return xs, ys


def _inside(box):
    x, y, w, h = box
    xs, ys = _grid()
    return (xs >= x) & (xs < x + w) & (ys >= y) & (ys < y + h)


def _rect(shape, box):
    return _inside(box)


def _frame(shape, box):
    t = shape.get("t", 1)
    x, y, w, h = box
    sides = {
        "bottom": [x, y, w, t],
        "top": [x, y + h - t, w, t],
        "left": [x, y, t, h],
        "right": [x + w - t, y, t, h],
    }
    mask = np.zeros((SIZE, SIZE), bool)
    for side in shape.get("sides", sides):
        mask |= _inside(sides[side])
    for side, width in shape.get("gaps", {}).items():
        mask &= ~_gap(side, width, box, t)
    if "corners" in shape:
        arm = shape["corners"]
        mask &= ~_inside([x + arm, y, w - 2 * arm, h]) & ~_inside([x, y + arm, w, h - 2 * arm])
    return mask


def _gap(side, width, box, t):
    x, y, w, h = box
    if side in ("bottom", "top"):
        gx = x + (w - width) // 2
        return _inside([gx, y if side == "bottom" else y + h - t, width, t])
    gy = y + (h - width) // 2
    return _inside([x if side == "left" else x + w - t, gy, t, width])


def _ring(shape, box):
    x, y, w, h = box
    cx, cy, r = x + (w - 1) / 2, y + (h - 1) / 2, max(w, h) / 2
    t = shape.get("t", 1)
    xs, ys = _grid()
    d = np.hypot(xs - cx, ys - cy)
    mask = (d <= r) & (d > r - t)
    angle = (np.degrees(np.arctan2(ys - cy, xs - cx)) + 360) % 360
    for start, end in shape.get("gaps", []):
        mask &= ~((angle >= start) & (angle <= end))
    return mask


def _bars(shape, box, vertical):
    t, step = shape.get("t", 1), shape["step"]
    xs, ys = _grid()
    along = (xs - box[0]) if vertical else (ys - box[1])
    extent = box[2] if vertical else box[3]
    # No bar closer than a full step to the far edge: the last corridor stays as wide as the others.
    return _inside(box) & (along % step < t) & (along <= extent - step)


def _pegs(shape, box):
    size, (sx, sy) = shape.get("size", [2, 2]), shape["step"]
    xs, ys = _grid()
    row = (ys - box[1]) // sy
    shift = (row % 2) * (sx // 2) if shape.get("stagger", False) else 0
    return _inside(box) & ((xs - box[0] - shift) % sx < size[0]) & ((ys - box[1]) % sy < size[1])


_SHAPES = {
    "rect": _rect,
    "frame": _frame,
    "ring": _ring,
    "vbars": lambda shape, box: _bars(shape, box, vertical=True),
    "hbars": lambda shape, box: _bars(shape, box, vertical=False),
    "pegs": _pegs,
    "cut": _rect,
}
