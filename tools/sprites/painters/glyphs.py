"""White interface symbols (pause, home, sound...) with a soft shadow, drawn on an 80-unit grid.

They sit on the round and wide buttons, so they are plain shapes that stay legible when small.
"""
import math

from PIL import ImageChops, ImageDraw, ImageFilter, ImageFont

from sprites.paint import FONT, FONT_INDEX, SUPER, Canvas


class Pen:
    """Draws white shapes into a mask, in units of an 80 x 80 grid scaled to the sprite."""

    def __init__(self, canvas):
        self.c, self.k = canvas, canvas.w / 80
        self.mask = canvas.mask()
        self.d = ImageDraw.Draw(self.mask)

    def p(self, x, y):
        return (round(x * self.k * SUPER), round(y * self.k * SUPER))

    def w(self, width):
        return max(1, round(width * self.k * SUPER))

    def poly(self, points, fill=255):
        self.d.polygon([self.p(x, y) for x, y in points], fill=fill)

    def rect(self, x0, y0, x1, y1, r=0, fill=255):
        self.d.rounded_rectangle((*self.p(x0, y0), *self.p(x1, y1)), radius=self.w(r) if r else 0, fill=fill)

    def circle(self, cx, cy, r, fill=255):
        self.d.ellipse((*self.p(cx - r, cy - r), *self.p(cx + r, cy + r)), fill=fill)

    def arc(self, cx, cy, r, start, end, width, fill=255):
        box = (*self.p(cx - r, cy - r), *self.p(cx + r, cy + r))
        self.d.arc(box, start, end, fill=fill, width=self.w(width))

    def text(self, text, cx, cy, size, fill=255):
        font = ImageFont.truetype(FONT, round(size * self.k * SUPER), index=FONT_INDEX)
        self.d.text(self.p(cx, cy), text, font=font, fill=fill, anchor="mm")

    def line(self, points, width, fill=255):
        self.d.line([self.p(x, y) for x, y in points], fill=fill, width=self.w(width), joint="curve")
        for x, y in (points[0], points[-1]):
            self.circle(x, y, width / 2 - 0.1, fill)


def glyph(spec):
    size = spec["size"]
    c = Canvas(size, size)
    pen = Pen(c)
    _GLYPHS[spec["glyph"]](pen)
    shadow = pen.mask.filter(ImageFilter.GaussianBlur(SUPER * 1.5))
    shadow = ImageChops.offset(shadow, 0, round(2.5 * SUPER))
    c.paint(shadow, (20, 24, 60), 150)
    c.paint(pen.mask, (255, 255, 255))
    return c.result()


def _pause(p):
    p.rect(22, 16, 34, 64, 4)
    p.rect(46, 16, 58, 64, 4)


def _play(p):
    p.poly([(26, 14), (64, 40), (26, 66)])


def _next(p):
    p.poly([(18, 16), (46, 40), (18, 64)])
    p.poly([(40, 16), (68, 40), (40, 64)])


def _back(p):
    p.line([(62, 40), (24, 40)], 11)
    p.line([(40, 20), (20, 40), (40, 60)], 11)


def _home(p):
    p.poly([(40, 10), (72, 38), (64, 38), (64, 68), (16, 68), (16, 38), (8, 38)])
    p.rect(33, 46, 47, 68, 2, fill=0)


def _retry(p):
    start, end, r = -30, 240, 24
    p.arc(40, 42, r, start, end, 10)
    a = math.radians(end)
    x, y = 40 + r * math.cos(a), 42 + r * math.sin(a)
    ahead, side = (-math.sin(a), math.cos(a)), (math.cos(a), math.sin(a))
    p.poly([(x + ahead[0] * 16, y + ahead[1] * 16), (x + side[0] * 13, y + side[1] * 13),
            (x - side[0] * 13, y - side[1] * 13)])


def _settings(p):
    for i in range(8):
        a = math.radians(i * 45)
        p.poly([(40 + math.cos(a + s) * r, 40 + math.sin(a + s) * r) for s, r in
                ((-0.22, 22), (-0.16, 33), (0.16, 33), (0.22, 22))])
    p.circle(40, 40, 24)
    p.circle(40, 40, 10, fill=0)


def _speaker(p):
    p.poly([(10, 30), (24, 30), (42, 14), (42, 66), (24, 50), (10, 50)])


def _sound_on(p):
    _speaker(p)
    p.arc(42, 40, 14, -50, 50, 7)
    p.arc(42, 40, 27, -50, 50, 7)


def _sound_off(p):
    _speaker(p)
    p.line([(52, 28), (72, 52)], 8)
    p.line([(72, 28), (52, 52)], 8)


def _phone(p):
    p.rect(26, 10, 54, 70, 7)
    p.rect(31, 17, 49, 58, 2, fill=0)


def _vibration_on(p):
    _phone(p)
    for side in (-1, 1):
        x = 40 + side * 22
        p.line([(x, 24), (x + side * 5, 32), (x, 40), (x + side * 5, 48), (x, 56)], 5)


def _vibration_off(p):
    _phone(p)
    p.line([(12, 12), (68, 68)], 11, fill=0)
    p.line([(14, 14), (66, 66)], 7)


def _help(p):
    p.text("?", 40, 42, 72)


def _skins(p):
    p.poly([(28, 12), (40, 20), (52, 12), (74, 26), (64, 40), (58, 36), (58, 70), (22, 70), (22, 36),
            (16, 40), (6, 26)])


def _wheel(p):
    p.circle(40, 40, 30)
    p.circle(40, 40, 24, fill=0)
    for i in range(4):
        a = math.radians(i * 45)
        dx, dy = math.cos(a) * 24, math.sin(a) * 24
        p.line([(40 - dx, 40 - dy), (40 + dx, 40 + dy)], 5)
    p.circle(40, 40, 8)


def _video(p):
    p.rect(8, 20, 54, 60, 8)
    p.poly([(50, 40), (72, 24), (72, 56)])
    p.poly([(24, 30), (40, 40), (24, 50)], fill=0)


def _share(p):
    nodes = [(58, 18), (22, 40), (58, 62)]
    p.line([nodes[0], nodes[1], nodes[2]], 6)
    for x, y in nodes:
        p.circle(x, y, 11)


def _close(p):
    p.line([(18, 18), (62, 62)], 13)
    p.line([(62, 18), (18, 62)], 13)


def _check(p):
    p.line([(14, 42), (32, 60), (66, 22)], 13)


def _plus(p):
    p.line([(40, 14), (40, 66)], 14)
    p.line([(14, 40), (66, 40)], 14)


def _widen(p):
    p.rect(26, 34, 54, 46, 6)
    p.poly([(4, 40), (18, 26), (18, 54)])
    p.poly([(76, 40), (62, 26), (62, 54)])


def _narrow(p):
    p.rect(32, 34, 48, 46, 6)
    p.poly([(28, 40), (12, 24), (12, 56)])
    p.poly([(52, 40), (68, 24), (68, 56)])


def _erase(p):
    p.rect(14, 14, 66, 66, 6)
    p.rect(22, 22, 58, 58, 2, fill=0)
    p.line([(30, 30), (50, 50)], 8)
    p.line([(50, 30), (30, 50)], 8)


_GLYPHS = {
    "pause": _pause, "play": _play, "next": _next, "back": _back, "home": _home, "retry": _retry,
    "settings": _settings, "sound_on": _sound_on, "sound_off": _sound_off, "vibration_on": _vibration_on,
    "vibration_off": _vibration_off, "help": _help, "skins": _skins, "wheel": _wheel, "video": _video,
    "share": _share, "close": _close, "check": _check, "plus": _plus,
    "widen": _widen, "narrow": _narrow, "erase": _erase,
}

PAINTERS = {"glyph": glyph}
