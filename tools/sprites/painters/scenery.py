"""The play-field background and the logo of the loading page.

The background is a soft gradient with faint pixel blocks: it stretches to any screen without looking blurred
and stays dark enough that every brick colour stands out against it.
"""
import random

from PIL import ImageDraw, ImageFilter, ImageFont

from emoji import render
from sprites.paint import FONT, FONT_INDEX, SUPER, Canvas, darker, lighter, rgb


def background(spec):
    w, h = spec["size"]
    c = Canvas(w, h)
    whole = c.draw_mask("rounded", (0, 0, w, h))
    top, bottom = spec["colors"]
    c.fill(whole, top, bottom)
    blocks = c.mask()
    d = ImageDraw.Draw(blocks)
    rng = random.Random(spec.get("seed", 7))
    cell = spec.get("cell", 15)
    for y in range(0, h, cell):
        for x in range(0, w, cell):
            if rng.random() < 0.18:
                d.rectangle(c.s(x + 1, y + 1, x + cell - 1, y + cell - 1), fill=rng.choice((14, 22, 30)))
    c.paint(blocks, (255, 255, 255))
    return c.result()


def logo(spec):
    w, h = spec["size"]
    c = Canvas(w, h)
    colors = ["#ff5252", "#ff9f2e", "#ffd23f", "#4cc94a", "#3d9bff", "#a066ff"]
    brick, y = 36, h * 0.74
    count = int(w * 0.8 // (brick + 4))
    x0 = (w - count * (brick + 4)) / 2
    for i in range(count):
        box = (x0 + i * (brick + 4), y, x0 + i * (brick + 4) + brick, y + brick * 0.7)
        block = c.draw_mask("rounded", box, radius=5)
        color = colors[i % len(colors)]
        c.outline(block, darker(color, 0.55), 1.5)
        c.fill(block, lighter(color, 0.35), color)
        c.gloss(block, 0.5, 0.45)
    _word(c, spec["title"][0], (w / 2, h * 0.24), h * 0.3, "#ffd23f", "#ff8a1f")
    _word(c, spec["title"][1], (w / 2, h * 0.53), h * 0.3, "#7fd0ff", "#3d7bff")
    ball = render("softball", round(h * 0.2 * SUPER))
    c.paste(ball, (w * 0.84, h * 0.02, w * 0.84 + h * 0.2, h * 0.22))
    return c.result()


def _word(c, text, center, size, top, bottom):
    """Chunky title text: dark outline, vertical gradient, a soft shine."""
    m = c.mask()
    font = ImageFont.truetype(FONT, round(size * SUPER), index=FONT_INDEX)
    ImageDraw.Draw(m).text(tuple(c.s(*center)), text, font=font, fill=255, anchor="mm")
    shadow = m.filter(ImageFilter.MaxFilter(SUPER * 5 + 1))
    c.paint(shadow.transform(shadow.size, 0, (1, 0, 0, 0, 1, -SUPER * 4)), (30, 24, 70), 160)
    c.outline(m, (40, 30, 90), 3.5)
    c.fill(m, rgb(top), rgb(bottom))
    c.gloss(m, 0.35, 0.45)


PAINTERS = {"background": background, "logo": logo}
