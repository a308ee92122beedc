"""Reward sprites: currencies and prizes adapted from the Noto emoji, plus our own treasure chests.

The emoji set has no open chest, so both chest pictures are drawn here to match each other.
"""
from PIL import Image, ImageDraw, ImageEnhance, ImageFilter

from emoji import render
from sprites.paint import SUPER, Canvas, darker, lighter, rgb

WOOD, GOLD, INK = rgb("#b5702f"), rgb("#ffcc3d"), rgb("#5a2e12")


def emoji(spec):
    w, h = _size(spec)
    image = render(spec["emoji"], max(w, h))
    if spec.get("faded"):
        grey = ImageEnhance.Color(image).enhance(0.0)
        image = ImageEnhance.Brightness(grey).enhance(0.55)
        image.putalpha(image.getchannel("A").point(lambda a: a * 0.85))
    return image if (w, h) == image.size else image.resize((w, h), Image.LANCZOS)


def pile(spec):
    """A heap of emoji (the gift box's star piles): rows of icons, widest row at the bottom."""
    w, h = _size(spec)
    c = Canvas(w, h)
    rows = spec["rows"]
    icon = min(w / max(rows), h / len(rows)) * 1.15
    step_y = (h - icon) / max(len(rows) - 1, 1)
    picture = render(spec["emoji"], round(icon * SUPER))
    for r, count in enumerate(rows):
        y = h - icon - r * step_y * 0.95
        x0 = (w - count * icon * 0.82) / 2
        for i in range(count):
            left = x0 + i * icon * 0.82 - icon * 0.09
            c.paste(picture, (left, y, left + icon, y + icon))
    return c.result()


def chest(spec):
    w, h = _size(spec)
    c = Canvas(w, h)
    body_top = h * 0.45
    if spec.get("open"):
        _glow(c, w, body_top)
        _open_lid(c, w, h, body_top)
    body = c.draw_mask("rounded", (w * 0.08, body_top, w * 0.92, h * 0.96), radius=6)
    c.outline(body, INK, 2.5)
    c.fill(body, lighter(WOOD, 0.15), darker(WOOD, 0.25))
    _bands(c, w, body_top, h * 0.96)
    if spec.get("open"):
        inside_box = (w * 0.12, body_top - h * 0.02, w * 0.88, body_top + h * 0.1)
        inside = c.draw_mask("rounded", inside_box, radius=4)
        c.paint(inside, darker(WOOD, 0.65))
        _treasure(c, w, body_top)
    else:
        lid = c.draw_mask("rounded", (w * 0.08, h * 0.12, w * 0.92, body_top + h * 0.08), radius=w * 0.2)
        c.outline(lid, INK, 2.5)
        c.fill(lid, lighter(WOOD, 0.3), WOOD)
        c.gloss(lid, 0.35, 0.4)
        _bands(c, w, h * 0.12, body_top + h * 0.08)
        rim = c.draw_mask("rounded", (w * 0.06, body_top, w * 0.94, body_top + h * 0.07), radius=3)
        c.outline(rim, INK, 1.5)
        c.fill(rim, lighter(GOLD, 0.4), darker(GOLD, 0.2))
    _latch(c, w, body_top, bool(spec.get("open")))
    return c.result()


def _bands(c, w, top, bottom):
    for x in (0.24, 0.7):
        band = c.draw_mask("rounded", (w * x, top, w * (x + 0.06), bottom), radius=1)
        c.fill(band, lighter(GOLD, 0.3), darker(GOLD, 0.25))


def _latch(c, w, top, opened):
    y = top + (8 if opened else -2)
    plate = c.draw_mask("rounded", (w * 0.42, y, w * 0.58, y + w * 0.17), radius=3)
    c.outline(plate, INK, 1.5)
    c.fill(plate, lighter(GOLD, 0.45), darker(GOLD, 0.2))
    hole = c.draw_mask("ellipse", (w * 0.475, y + w * 0.045, w * 0.525, y + w * 0.095))
    c.paint(hole, INK)


def _open_lid(c, w, h, body_top):
    lid = c.draw_mask("polygon", [(w * 0.14, h * 0.02), (w * 0.86, h * 0.02), (w * 0.94, body_top),
                                  (w * 0.06, body_top)])
    c.outline(lid, INK, 2.5)
    c.fill(lid, darker(WOOD, 0.35), darker(WOOD, 0.55))
    inner = c.draw_mask("polygon", [(w * 0.2, h * 0.07), (w * 0.8, h * 0.07), (w * 0.86, body_top - 3),
                                    (w * 0.14, body_top - 3)])
    c.fill(inner, darker(WOOD, 0.55), darker(WOOD, 0.7))


def _glow(c, w, body_top):
    glow = c.mask()
    ImageDraw.Draw(glow).ellipse(c.s(w * 0.05, body_top - w * 0.42, w * 0.95, body_top + w * 0.2), fill=200)
    glow = glow.filter(ImageFilter.GaussianBlur(SUPER * 6))
    c.paint(glow, (255, 236, 140))


def _treasure(c, w, body_top):
    coin = render("coin", round(w * 0.26 * SUPER))
    gem = render("gem-stone", round(w * 0.24 * SUPER))
    for x, y, picture in ((0.16, -0.1, coin), (0.5, -0.14, coin), (0.33, -0.18, gem), (0.62, -0.06, gem)):
        c.paste(picture, (w * x, body_top + w * y, w * x + w * 0.26, body_top + w * (y + 0.26)))


def _size(spec):
    size = spec["size"]
    return (size, size) if isinstance(size, int) else tuple(size)


PAINTERS = {"emoji": emoji, "pile": pile, "chest": chest}
