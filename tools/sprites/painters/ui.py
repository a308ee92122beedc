"""Interface sprites: buttons, panels, toggles, level tiles and the progress bar.

Buttons stand on a darker lip so they read as pressable; stretchable ones keep their corners inside the
9-slice borders listed in sprites.json.
"""
from PIL import ImageChops, ImageFilter

from emoji import render
from sprites.paint import SUPER, Canvas, darker, lighter, rgb


def button(spec):
    color = rgb(spec["color"])
    if spec["shape"] == "round":
        size = spec["size"]
        c = Canvas(size, size)
        lip = c.draw_mask("ellipse", (3, 7, size - 3, size - 2))
        face = c.draw_mask("ellipse", (3, 2, size - 3, size - 7))
    else:
        w, h = spec["size"]
        c = Canvas(w, h)
        radius = spec.get("radius", 30)
        lip = c.draw_mask("rounded", (3, 8, w - 3, h - 2), radius=radius)
        face = c.draw_mask("rounded", (3, 2, w - 3, h - 8), radius=radius)
    c.outline(ImageChops.lighter(lip, face), darker(color, 0.6), 2.5)
    c.paint(lip, darker(color, 0.35))
    c.fill(face, lighter(color, 0.3), color)
    c.gloss(face, 0.5, 0.45)
    return c.result()


def panel(spec):
    w, h = spec["size"]
    c = Canvas(w, h)
    style = spec["style"]
    radius = spec.get("radius", 28)
    if style == "framed":
        frame = rgb(spec["frame"])
        outer = c.draw_mask("rounded", (2, 2, w - 2, h - 2), radius=radius)
        inner = c.draw_mask("rounded", (12, 12, w - 12, h - 12), radius=radius - 10)
        c.outline(outer, darker(frame, 0.5), 2)
        c.fill(outer, lighter(frame, 0.25), darker(frame, 0.15))
        c.gloss(outer, 0.25, 0.2)
        c.fill(inner, lighter(spec["color"], 0.4), spec["color"])
    elif style == "flat":
        body = c.draw_mask("rounded", (1, 1, w - 1, h - 1), radius=radius)
        c.paint(body, spec["color"], spec.get("alpha", 255))
        if "edge" in spec:
            rim = ImageChops.subtract(body, c.draw_mask("rounded", (4, 4, w - 4, h - 4), radius=radius - 3))
            c.paint(rim, spec["edge"], spec.get("edge_alpha", 255))
    elif style == "ribbon":
        _ribbon(c, w, h, rgb(spec["color"]))
    return c.result()


def _ribbon(c, w, h, color):
    tail = c.draw_mask("polygon", [(0, h * 0.3), (w * 0.16, h * 0.3), (w * 0.16, h * 0.95), (0, h * 0.95),
                                   (w * 0.06, h * 0.62)])
    tail_r = tail.transpose(0)
    c.outline(ImageChops.lighter(tail, tail_r), darker(color, 0.6), 2)
    c.fill(ImageChops.lighter(tail, tail_r), darker(color, 0.2), darker(color, 0.35))
    band = c.draw_mask("rounded", (w * 0.1, 4, w * 0.9, h * 0.78), radius=10)
    c.outline(band, darker(color, 0.6), 2.5)
    c.fill(band, lighter(color, 0.3), color)
    c.gloss(band, 0.4, 0.45)


def toggle(spec):
    w, h = spec["size"]
    c = Canvas(w, h)
    on = spec["on"]
    color = rgb("#4cd964" if on else "#aab0bd")
    track = c.draw_mask("rounded", (2, 2, w - 2, h - 2), radius=(h - 4) / 2)
    c.outline(track, darker(color, 0.45), 2)
    c.fill(track, darker(color, 0.15), lighter(color, 0.2))
    knob_x = w - h + 4 if on else 4
    knob = c.draw_mask("ellipse", (knob_x, 5, knob_x + h - 8, h - 5))
    c.outline(knob, darker(color, 0.4), 1.5)
    c.fill(knob, (255, 255, 255), (222, 226, 234))
    c.gloss(knob, 0.5, 0.45)
    return c.result()


def level(spec):
    size = spec["size"]
    c = Canvas(size, size)
    state = spec["state"]
    color = rgb({"locked": "#9aa3b5", "open": "#4aa8ff", "newest": "#ffa531"}[state])
    if state == "newest":
        halo = c.draw_mask("rounded", (0, 0, size, size), radius=30)
        halo = halo.filter(ImageFilter.GaussianBlur(SUPER * 3))
        c.paint(halo, (255, 236, 120))
    lip = c.draw_mask("rounded", (6, 11, size - 6, size - 4), radius=24)
    face = c.draw_mask("rounded", (6, 5, size - 6, size - 10), radius=24)
    c.outline(ImageChops.lighter(lip, face), darker(color, 0.6), 2.5)
    c.paint(lip, darker(color, 0.35))
    c.fill(face, lighter(color, 0.35), color)
    c.gloss(face, 0.45, 0.45)
    if state == "locked":
        lock = render("locked", round(size * 0.5 * SUPER))
        c.paste(lock, (size * 0.25, size * 0.2, size * 0.75, size * 0.7))
    return c.result()


def bar(spec):
    w, h = spec["size"]
    c = Canvas(w, h)
    body = c.draw_mask("rounded", (1, 1, w - 1, h - 1), radius=(h - 2) / 2)
    if spec["part"] == "back":
        c.paint(body, (30, 34, 58), 200)
        inner = c.draw_mask("rounded", (3, 3, w - 3, h - 3), radius=(h - 6) / 2)
        c.paint(ImageChops.subtract(body, inner), (255, 255, 255), 90)
    else:
        c.fill(body, lighter(spec["color"], 0.35), darker(spec["color"], 0.1))
        c.gloss(body, 0.55, 0.5)
    return c.result()


PAINTERS = {"button": button, "panel": panel, "toggle": toggle, "level": level, "bar": bar}
