"""Turns a large rendered drawing into crisp pixel art: crop, fit, reduce to a small palette, one colour per
cell.

Soft resampling filters leave half-transparent fringe pixels; taking the most common palette colour of each
cell and keeping a cell only when at least half of it is covered gives clean outlines instead.
"""
import numpy as np
from PIL import Image

CELL = 8  # rendered pixels per output cell, enough for a stable majority vote


def crop_to_content(img):
    alpha = np.asarray(img)[:, :, 3]
    rows, cols = np.nonzero(alpha >= 128)
    if rows.size == 0:
        raise ValueError("the drawing is empty")
    return img.crop((cols.min(), rows.min(), cols.max() + 1, rows.max() + 1))


def pixelate(img, span, colors):
    """Pixel art whose longer side is `span` cells, as an (h, w, 4) uint8 array of opaque or empty pixels."""
    art = crop_to_content(img)
    w, h = art.size
    scale = span / max(w, h)
    out_w, out_h = max(1, round(w * scale)), max(1, round(h * scale))
    big = np.asarray(art.resize((out_w * CELL, out_h * CELL), Image.LANCZOS))
    covered = big[:, :, 3] >= 128
    palette, indices = _palette_indices(big[:, :, :3], covered, colors)

    def per_cell(mask):
        return mask.reshape(out_h, CELL, out_w, CELL).sum(axis=(1, 3))

    coverage = per_cell(covered)
    votes = np.stack([per_cell(covered & (indices == k)) for k in range(len(palette))])
    out = np.zeros((out_h, out_w, 4), np.uint8)
    keep = coverage * 2 >= CELL * CELL
    out[keep, :3] = palette[votes.argmax(axis=0)][keep]
    out[keep, 3] = 255
    return out


def drop_specks(art, smallest):
    """Clears groups of fewer than `smallest` touching pixels: lone specks read as noise, not picture."""
    opaque = art[:, :, 3] > 0
    h, w = opaque.shape
    seen = np.zeros_like(opaque)
    for y, x in zip(*np.nonzero(opaque)):
        if seen[y, x]:
            continue
        group, stack = [], [(y, x)]
        seen[y, x] = True
        while stack:
            cy, cx = stack.pop()
            group.append((cy, cx))
            for ny, nx in ((cy + 1, cx), (cy - 1, cx), (cy, cx + 1), (cy, cx - 1)):
                if 0 <= ny < h and 0 <= nx < w and opaque[ny, nx] and not seen[ny, nx]:
                    seen[ny, nx] = True
                    stack.append((ny, nx))
        if len(group) < smallest:
            for cy, cx in group:
                art[cy, cx] = 0
    return art


def _palette_indices(rgb, covered, colors):
    """A median-cut palette of the covered pixels and each pixel's palette index."""
    opaque = rgb[covered].reshape(1, -1, 3)
    strip = Image.fromarray(np.ascontiguousarray(opaque), "RGB")
    paletted = strip.quantize(colors=colors, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    used = len(paletted.getcolors())
    palette = np.array(paletted.getpalette()[: 3 * used], np.int32).reshape(-1, 3)
    flat = rgb.reshape(-1, 1, 3).astype(np.int32)
    nearest = ((flat - palette[None, :, :]) ** 2).sum(axis=2).argmin(axis=1)
    return palette.astype(np.uint8), nearest.reshape(rgb.shape[:2])
