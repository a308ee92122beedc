"""Draws the cross-promotion pictures of assets/promo/: the menu advert's poster and the exit prompt's tile
for our sister game Brick Garden. Deterministic: the same run writes the same bytes."""
import os

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
OUT = os.path.join(ROOT, "assets", "promo")
FONT = os.path.join(ROOT, "assets", "fonts", "NotoSansCJKsc-Bold-subset.otf")

SKY_TOP, SKY_BOTTOM = (74, 156, 255), (196, 236, 255)
GRASS, GRASS_DARK = (88, 184, 72), (60, 140, 52)
PETALS = [(255, 92, 128), (255, 196, 60), (186, 110, 255), (255, 140, 64)]


def gradient(size, top, bottom):
    w, h = size
    img = Image.new("RGB", size)
    draw = ImageDraw.Draw(img)
    for y in range(h):
        t = y / max(1, h - 1)
        draw.line([(0, y), (w, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return img


def brick(draw, x, y, cell, colour):
    shade = tuple(max(0, c - 50) for c in colour)
    light = tuple(min(255, c + 60) for c in colour)
    draw.rectangle([x, y, x + cell - 2, y + cell - 2], fill=shade)
    draw.rectangle([x, y, x + cell - 5, y + cell - 5], fill=colour)
    draw.rectangle([x + 2, y + 2, x + cell // 2, y + 5], fill=light)


# A flower drawn in bricks: a cross of petals around a yellow heart, on a stem of two leaves.
FLOWER = ["..P..", ".PPP.", "PPYPP", ".PPP.", "..P..", "..S..", "LLS..", "..SLL", "..S.."]


def flower(draw, left, top, cell, petal):
    colours = {"P": petal, "Y": (255, 230, 90), "S": GRASS_DARK, "L": GRASS}
    for row, line in enumerate(FLOWER):
        for col, mark in enumerate(line):
            if mark in colours:
                brick(draw, left + col * cell, top + row * cell, cell, colours[mark])


def outlined(draw, xy, text, font, fill=(255, 255, 255), outline=(40, 70, 30), width=6):
    draw.text(xy, text, font=font, fill=fill, anchor="mm", stroke_width=width, stroke_fill=outline)


def poster(path):
    w, h = 900, 1500
    img = gradient((w, h), SKY_TOP, SKY_BOTTOM)
    draw = ImageDraw.Draw(img)
    draw.rectangle([0, 1080, w, h], fill=GRASS)
    draw.rectangle([0, 1080, w, 1100], fill=GRASS_DARK)
    for i, petal in enumerate(PETALS):
        flower(draw, 60 + i * 205, 620 + (i % 2) * 70, 36, petal)
    draw.rounded_rectangle([330, 1190, 570, 1220], radius=14, fill=(250, 250, 250))
    draw.ellipse([430, 1130, 470, 1170], fill=(255, 255, 255), outline=(90, 90, 90), width=3)
    title = ImageFont.truetype(FONT, 124)
    small = ImageFont.truetype(FONT, 58)
    outlined(draw, (w // 2, 170), "Brick", title)
    outlined(draw, (w // 2, 310), "Garden", title)
    outlined(draw, (w // 2, 450), "Grow a garden, brick by brick", small, width=4)
    draw.rounded_rectangle([170, 1300, 730, 1430], radius=40, fill=(255, 160, 40), outline=(150, 80, 10), width=6)
    outlined(draw, (w // 2, 1362), "PLAY FREE", ImageFont.truetype(FONT, 76), outline=(150, 80, 10))
    img.save(path, optimize=True)


def tile(path):
    size = 360
    img = gradient((size, size), SKY_TOP, SKY_BOTTOM)
    draw = ImageDraw.Draw(img)
    draw.rectangle([0, 262, size, size], fill=GRASS)
    flower(draw, 40, 40, 24, PETALS[0])
    flower(draw, 200, 60, 22, PETALS[2])
    outlined(draw, (size // 2, 310), "Brick Garden", ImageFont.truetype(FONT, 46), width=4)
    img.save(path, optimize=True)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    poster(os.path.join(OUT, "brick_garden_menu.png"))
    tile(os.path.join(OUT, "brick_garden_exit.png"))
