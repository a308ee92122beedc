"""Spin-wheel parts: pie pieces with their point at the bottom centre (the wheel's hub), rim, hub and pointer.

A piece spans 360/count degrees; the widget rotates piece i by i times that angle about the point.
"""
import math

from PIL import ImageChops, ImageDraw

from sprites.paint import Canvas, darker, lighter, rgb, sphere


def piece(spec):
    radius, count = spec["radius"], spec["count"]
    half = math.pi / count
    w, h = math.ceil(2 * radius * math.sin(half)) + 2, radius + 1
    c = Canvas(w, h)
    apex = (w / 2, h)
    arc = [(apex[0] + radius * math.sin(a), apex[1] - radius * math.cos(a))
           for a in (-half + 2 * half * i / 40 for i in range(41))]
    wedge = c.draw_mask("polygon", [apex] + arc)
    color = rgb(spec["color"])
    c.fill(wedge, lighter(color, 0.35), darker(color, 0.1))
    edge = c.mask()
    ImageDraw.Draw(edge).line([tuple(c.s(*p)) for p in [apex] + arc + [apex]], fill=255, width=c.s(3)[0])
    c.paint(ImageChops.multiply(edge, wedge), (255, 250, 235))
    return c.result()


def rim(spec):
    size = spec["size"]
    c = Canvas(size, size)
    ring = ImageChops.subtract(c.draw_mask("ellipse", (2, 2, size - 2, size - 2)),
                               c.draw_mask("ellipse", (26, 26, size - 26, size - 26)))
    c.outline(ring, darker(spec["color"], 0.55), 2)
    c.fill(ring, lighter(spec["color"], 0.3), darker(spec["color"], 0.2))
    r = size / 2 - 14
    for i in range(spec["bulbs"]):
        a = 2 * math.pi * i / spec["bulbs"]
        x, y = size / 2 + r * math.sin(a), size / 2 - r * math.cos(a)
        sphere(c, (x - 6, y - 6, x + 6, y + 6), "#fff6c8" if i % 2 else "#ffd23f")
    return c.result()


def hub(spec):
    size = spec["size"]
    c = Canvas(size, size)
    cap = sphere(c, (3, 3, size - 3, size - 3), spec["color"], light="#fff8d8")
    c.outline(cap, darker(spec["color"], 0.55), 2)
    return c.result()


def pointer(spec):
    w, h = spec["size"]
    c = Canvas(w, h)
    pin = c.draw_mask("polygon", [(w * 0.1, h * 0.3), (w * 0.9, h * 0.3), (w / 2, h - 3)])
    pin = ImageChops.lighter(pin, c.draw_mask("ellipse", (w * 0.1, 3, w * 0.9, w * 0.8 + 3)))
    c.outline(pin, darker(spec["color"], 0.55), 2.5)
    c.fill(pin, lighter(spec["color"], 0.3), darker(spec["color"], 0.15))
    c.gloss(pin, 0.45, 0.35)
    dot = c.draw_mask("ellipse", (w * 0.36, w * 0.26 + 3, w * 0.64, w * 0.54 + 3))
    c.paint(dot, (255, 255, 255))
    return c.result()


PAINTERS = {"wheel_piece": piece, "wheel_rim": rim, "wheel_hub": hub, "wheel_pointer": pointer}


