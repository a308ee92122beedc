"""Play-field sprites: paddles, balls, brick skins and the steel wall.

Brick skins are tinted by the pixel colour at run time, so they are near-white with a light bevel: the tint
keeps its colour and the bevel still reads as a brick.
"""
from PIL import Image, ImageChops, ImageDraw

from emoji import render
from sprites.paint import Canvas, darker, lighter, rgb, sphere


def paddle(spec):
    w, h = spec["size"]
    c = Canvas(w, h)
    body = c.draw_mask("rounded", (2, 2, w - 2, h - 2), radius=(h - 4) / 2)
    top, bottom = spec["colors"]
    c.fill(body, lighter(top, 0.15), bottom)
    pattern = spec.get("pattern")
    if pattern:
        _PATTERNS[pattern](c, body, spec)
    c.shade(body, 0.3)
    c.gloss(body, 0.55, 0.45)
    c.outline(body, darker(bottom, 0.45), 2)
    return c.result()


def _stripes(c, body, spec):
    w, h = c.w, c.h
    stripes = c.mask()
    d = ImageDraw.Draw(stripes)
    for x in range(-h, w + h, 24):
        corners = [(x, 0), (x + 11, 0), (x + 11 - h, h), (x - h, h)]
        d.polygon([tuple(c.s(*corner)) for corner in corners], fill=255)
    c.paint(_within(stripes, body), spec["accent"])


def _end_caps(c, body, spec):
    w, h = c.w, c.h
    caps = c.mask()
    d = ImageDraw.Draw(caps)
    d.rectangle(c.s(0, 0, h * 0.9, h), fill=255)
    d.rectangle(c.s(w - h * 0.9, 0, w, h), fill=255)
    c.fill(_within(caps, body), lighter(spec["accent"], 0.2), darker(spec["accent"], 0.2))


def _studs(c, body, spec):
    w, h = c.w, c.h
    studs = c.mask()
    d = ImageDraw.Draw(studs)
    for x in range(int(h * 0.7), int(w - h * 0.5), 22):
        d.ellipse(c.s(x - 4, h / 2 - 4, x + 4, h / 2 + 4), fill=255)
    c.outline(_within(studs, body), darker(spec["accent"], 0.4), 1)
    c.fill(_within(studs, body), lighter(spec["accent"], 0.5), spec["accent"])


def _grain(c, body, spec):
    w, h = c.w, c.h
    grain = c.mask()
    d = ImageDraw.Draw(grain)
    for i, y in enumerate((h * 0.3, h * 0.5, h * 0.68)):
        d.arc(c.s(-w * 0.2 + i * 30, y - 6, w * 0.7 + i * 30, y + 6), 200, 340, fill=255, width=c.s(2)[0])
    c.paint(_within(grain, body), spec["accent"], 170)


def _sparks(c, body, spec):
    w, h = c.w, c.h
    line = c.mask()
    ImageDraw.Draw(line).rounded_rectangle(c.s(h / 2, h / 2 - 2, w - h / 2, h / 2 + 2), radius=8, fill=255)
    c.paint(_within(line, body), spec["accent"])
    dots = c.mask()
    d = ImageDraw.Draw(dots)
    for x in range(int(h * 0.6), int(w - h * 0.5), 30):
        d.ellipse(c.s(x - 3, h / 2 - 3, x + 3, h / 2 + 3), fill=255)
    c.paint(_within(dots, body), (255, 255, 255))


def _within(mask, body):
    return ImageChops.multiply(mask, body)


_PATTERNS = {"stripes": _stripes, "caps": _end_caps, "studs": _studs, "grain": _grain, "sparks": _sparks}


def tinted(image, color):
    """The image multiplied by a colour, alpha kept: a ball drawn 4 pixels wide shows only its colour."""
    tint = Image.new("RGBA", image.size, rgb(color) + (255,))
    return ImageChops.multiply(image, tint)


def lifted(image, share):
    """The image moved `share` of the way to white, alpha kept: dark patches that would darken a
    tint at 4 pixels across give it up to the colour."""
    white = Image.new("RGBA", image.size, (255, 255, 255, 255))
    out = Image.blend(image, white, share)
    out.putalpha(image.getchannel("A"))
    return out


def ball(spec):
    size = spec["size"]
    if "emoji" in spec:
        art = render(spec["emoji"], size)
        if "lift" in spec:
            art = lifted(art, spec["lift"])
        return tinted(art, spec["tint"]) if "tint" in spec else art
    c = Canvas(size, size)
    body = sphere(c, (1.5, 1.5, size - 1.5, size - 1.5), spec["color"])
    c.outline(body, darker(spec["color"], 0.55), 1.2)
    return c.result()


def brick(spec):
    size = spec["size"]
    c = Canvas(size, size)
    face, edge = (246, 246, 248), (196, 198, 204)
    style = spec["style"]
    radius = {"classic": 3, "candy": 8, "stud": 4, "gem": 2}[style]
    body = c.draw_mask("rounded", (0.5, 0.5, size - 0.5, size - 0.5), radius=radius)
    c.fill(body, (255, 255, 255), edge)
    inset = 3 if style != "gem" else 0
    inner = c.draw_mask("rounded", (inset, inset, size - inset, size - inset - 1), radius=max(radius - 2, 1))
    if style == "gem":
        _facets(c, size)
    else:
        c.fill(inner, (255, 255, 255), face)
    if style == "candy":
        c.gloss(inner, 0.9, 0.45)
    if style == "stud":
        stud = c.draw_mask("ellipse", (size * 0.28, size * 0.26, size * 0.72, size * 0.7))
        c.outline(stud, edge, 1.2)
        c.fill(stud, (255, 255, 255), (228, 229, 234))
    return c.result()


def _facets(c, size):
    q = size * 0.28
    shades = [(255, 255, 255), (236, 237, 241), (206, 208, 214), (224, 225, 230)]
    corners = [(0, 0), (size, 0), (size, size), (0, size)]
    inner = [(q, q), (size - q, q), (size - q, size - q), (q, size - q)]
    for i, shade in enumerate(shades):
        j = (i + 1) % 4
        c.paint(c.draw_mask("polygon", [corners[i], corners[j], inner[j], inner[i]]), shade)
    c.paint(c.draw_mask("rounded", (q, q, size - q, size - q), radius=1), (246, 246, 248))


def wall(spec):
    """Riveted, hatched steel: nothing like a grey picture brick, which is flat and bevelled."""
    size = spec["size"]
    c = Canvas(size, size)
    steel = rgb(spec["color"])
    plate = c.draw_mask("rounded", (0, 0, size, size), radius=2)
    c.fill(plate, lighter(steel, 0.2), darker(steel, 0.25))
    hatch = c.mask()
    d = ImageDraw.Draw(hatch)
    for x in range(-size, size * 2, 6):
        d.line(c.s(x, size, x + size, 0), fill=255, width=c.s(1.2)[0])
    c.paint(_within(hatch, plate), darker(steel, 0.3), 150)
    border = c.draw_mask("rounded", (0, 0, size, size), radius=2)
    inside = c.draw_mask("rounded", (2, 2, size - 2, size - 2), radius=1)
    c.paint(ImageChops.subtract(border, inside), darker(steel, 0.5))
    for x, y in ((6, 6), (size - 6, 6), (6, size - 6), (size - 6, size - 6)):
        rivet = sphere(c, (x - 2.6, y - 2.6, x + 2.6, y + 2.6), lighter(steel, 0.3))
        c.outline(rivet, darker(steel, 0.55), 0.8)
    return c.result()


PAINTERS = {"paddle": paddle, "ball": ball, "brick": brick, "wall": wall}
