"""Falling power-up pickups: a round glossy badge per kind, coloured by what it does, with a symbol on top.

Good pickups are bright and warm or green, punishments (narrower paddle, bomb) dark or red, so a player can
tell at a glance which to catch.
"""
from emoji import render
from sprites.paint import SUPER, Canvas
from sprites.painters.glyphs import glyph
from sprites.painters.ui import button


def pickup(spec):
    size = spec["size"]
    c = Canvas(size, size)
    c.paste(button({"shape": "round", "size": size, "color": spec["color"]}), (0, 0, size, size))
    inset = size * 0.2
    if "text" in spec:
        c.text(spec["text"], (size / 2, size * 0.45), size * 0.46, (255, 255, 255), stroke=size * 0.035,
               stroke_color=(40, 30, 70))
    elif "emoji" in spec:
        c.paste(render(spec["emoji"], round((size - 2 * inset) * SUPER)), (inset, inset * 0.8, size - inset,
                                                                          size - inset * 1.2))
    else:
        symbol = glyph({"size": round(size - 2 * inset), "glyph": spec["glyph"]})
        c.paste(symbol, (inset, inset * 0.85, size - inset, size - inset * 1.15))
    return c.result()


PAINTERS = {"pickup": pickup}
