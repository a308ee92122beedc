"""Drawing helpers shared by the sprite painters: supersampled canvases and the game's glossy look.

Everything is drawn at SUPER times the final size and shrunk with a good filter, which gives smooth edges from
PIL's hard-edged shapes. Colours are "#rrggbb" strings or RGB(A) tuples.
"""
import numpy as np
from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SUPER = 4
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
FONT_INDEX = 2  # the SC face of the collection


def rgb(color):
    if isinstance(color, str):
        color = color.lstrip("#")
        return tuple(int(color[i:i + 2], 16) for i in (0, 2, 4))
    return tuple(color[:3])


def mix(a, b, t):
    """Colour a moved a fraction t of the way to colour b."""
    return tuple(round(x + (y - x) * t) for x, y in zip(rgb(a), rgb(b)))


def lighter(color, t):
    return mix(color, (255, 255, 255), t)


def darker(color, t):
    return mix(color, (0, 0, 0), t)


class Canvas:
    """A supersampled RGBA picture of final size (w, h); coordinates are given in final pixels."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.image = Image.new("RGBA", (w * SUPER, h * SUPER), (0, 0, 0, 0))

    def s(self, *values):
        return [round(v * SUPER) for v in values]

    def layer(self):
        return Image.new("RGBA", self.image.size, (0, 0, 0, 0))

    def mask(self):
        return Image.new("L", self.image.size, 0)

    def draw_mask(self, shape, box, **kw):
        """An L mask with one shape ("rounded", "ellipse", "polygon") drawn in white."""
        m = self.mask()
        d = ImageDraw.Draw(m)
        if shape == "rounded":
            d.rounded_rectangle(self.s(*box), radius=round(kw.get("radius", 0) * SUPER), fill=255)
        elif shape == "ellipse":
            d.ellipse(self.s(*box), fill=255)
        elif shape == "polygon":
            d.polygon([tuple(self.s(x, y)) for x, y in box], fill=255)
        return m

    def fill(self, mask, top, bottom=None):
        """Paints `mask` with a vertical gradient from `top` to `bottom` across the mask's own height."""
        bbox = mask.getbbox()
        if bbox is None:
            return
        grad = vertical_gradient(self.image.size, rgb(top), rgb(bottom or top), bbox[1], bbox[3])
        self.image.alpha_composite(Image.composite(grad, self.layer(), mask))

    def paint(self, mask, color, alpha=255):
        solid = Image.new("RGBA", self.image.size, rgb(color) + (alpha,))
        self.image.alpha_composite(Image.composite(solid, self.layer(), mask))

    def outline(self, mask, color, width):
        """A band of `width` final pixels around the outside of mask, drawn under what is already there."""
        grown = mask.filter(ImageFilter.MaxFilter(_odd(width * 2 * SUPER)))
        ring = Image.new("RGBA", self.image.size, rgb(color) + (255,))
        under = Image.composite(ring, self.layer(), grown)
        under.alpha_composite(self.image)
        self.image = under

    def gloss(self, mask, strength=0.45, height=0.5):
        """The shine across the top: a soft white band over the upper part of the shape."""
        bbox = mask.getbbox()
        if bbox is None:
            return
        x0, y0, x1, y1 = bbox
        inset = (x1 - x0) * 0.08
        band = self.mask()
        ImageDraw.Draw(band).rounded_rectangle(
            (x0 + inset, y0 + (y1 - y0) * 0.06, x1 - inset, y0 + (y1 - y0) * height),
            radius=round((y1 - y0) * height / 2), fill=round(255 * strength))
        band = ImageChops.multiply(band.filter(ImageFilter.GaussianBlur(SUPER * 1.5)), mask)
        white = Image.new("RGBA", self.image.size, (255, 255, 255, 255))
        white.putalpha(band)
        self.image.alpha_composite(white)

    def shade(self, mask, strength=0.25):
        """A soft darkening along the bottom edge, inside the shape, for a rounded feel."""
        inner = mask.filter(ImageFilter.MinFilter(_odd(SUPER * 3)))
        inner = inner.filter(ImageFilter.GaussianBlur(SUPER * 2))
        rim = ImageChops.subtract(mask, inner)
        bbox = mask.getbbox()
        lower = self.mask()
        middle = (bbox[1] + bbox[3]) // 2
        ImageDraw.Draw(lower).rectangle((0, middle, self.image.width, self.image.height), fill=255)
        rim = ImageChops.multiply(rim, lower.filter(ImageFilter.GaussianBlur(SUPER * 4)))
        black = Image.new("RGBA", self.image.size, (0, 0, 0, 255))
        black.putalpha(rim.point(lambda v: round(v * strength)))
        self.image.alpha_composite(black)

    def paste(self, picture, box):
        """Pastes an RGBA picture scaled into box (final pixels)."""
        x0, y0, x1, y1 = self.s(*box)
        self.image.alpha_composite(picture.resize((x1 - x0, y1 - y0), Image.LANCZOS), (x0, y0))

    def text(self, text, center, size, color, stroke=0, stroke_color=(0, 0, 0)):
        font = ImageFont.truetype(FONT, round(size * SUPER), index=FONT_INDEX)
        d = ImageDraw.Draw(self.image)
        d.text(tuple(self.s(*center)), text, font=font, fill=rgb(color) + (255,), anchor="mm",
               stroke_width=round(stroke * SUPER), stroke_fill=rgb(stroke_color) + (255,))

    def result(self):
        return self.image.resize((self.w, self.h), Image.LANCZOS)


def vertical_gradient(size, top, bottom, y0, y1):
    w, h = size
    t = np.clip((np.arange(h) - y0) / max(y1 - y0, 1), 0, 1)[:, None]
    column = np.array(top, float) * (1 - t) + np.array(bottom, float) * t
    pixels = np.concatenate([column, np.full((h, 1), 255.0)], axis=1).round().astype(np.uint8)
    return Image.fromarray(np.repeat(pixels[:, None, :], w, axis=1), "RGBA")


def sphere(canvas, box, base, light=(255, 255, 255), shadow=None):
    """A lit ball: light from the upper left, a darker rim at the lower right."""
    x0, y0, x1, y1 = canvas.s(*box)
    w, h = canvas.image.size
    ys, xs = np.mgrid[0:h, 0:w].astype(float)
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2
    hx, hy = cx - r * 0.35, cy - r * 0.4
    d_light = np.clip(np.hypot(xs - hx, ys - hy) / (r * 1.45), 0, 1)
    base, light = np.array(rgb(base), float), np.array(rgb(light), float)
    dark = np.array(rgb(shadow) if shadow else darker(base, 0.45), float)
    t = d_light[..., None]
    colour = np.where(t < 0.5, light * (1 - t * 2) + base * (t * 2), base * (2 - t * 2) + dark * (t * 2 - 1))
    image = np.concatenate([colour, np.full((h, w, 1), 255.0)], axis=2).round().astype(np.uint8)
    layer = Image.fromarray(image, "RGBA")
    mask = canvas.draw_mask("ellipse", box)
    canvas.image.alpha_composite(Image.composite(layer, canvas.layer(), mask))
    return mask


def _odd(n):
    n = max(int(n), 1)
    return n if n % 2 else n + 1

