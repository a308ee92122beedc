"""Font rules: exactly one shipped font, readable as TrueType/OpenType, covering every character the game
shows.

The character map is read straight from the font's cmap table (formats 4 and 12): no font library needed.
"""
import struct

from contentcheck.texts import LEVEL_LABEL, base_characters, scene_characters

FONT_SUFFIXES = (".otf", ".ttf")


def check_font(root, report):
    fonts = sorted(p for p in (root / "fonts").glob("*") if p.suffix.lower() in FONT_SUFFIXES)
    if len(fonts) != 1:
        report.fault(root / "fonts", f"holds {len(fonts)} fonts; the game ships exactly one")
        if not fonts:
            return
    path = fonts[0]
    try:
        covered = code_points(path.read_bytes())
    except (ValueError, struct.error) as err:
        report.fault(path, f"not a readable font ({err})")
        return
    from_scenes = scene_characters(root, report)
    missing = sorted(c for c in base_characters() | from_scenes if ord(c) not in covered)
    for c in missing:
        if c in from_scenes:
            needed_by = "scene texts"
        else:
            needed_by = "the level label" if c in LEVEL_LABEL else "basic text"
        report.fault(path, f"cannot draw U+{ord(c):04X} '{c}', needed by {needed_by}")


def code_points(data):
    """The Unicode code points a font maps to glyphs."""
    if data[:4] not in (b"\x00\x01\x00\x00", b"OTTO", b"true"):
        raise ValueError("no TrueType/OpenType header")
    tables = {}
    (count,) = struct.unpack_from(">H", data, 4)
    for i in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", data, 12 + 16 * i)
        tables[tag] = (offset, length)
    if b"cmap" not in tables:
        raise ValueError("no cmap table")
    base = tables[b"cmap"][0]
    (subtables,) = struct.unpack_from(">H", data, base + 2)
    found = set()
    for i in range(subtables):
        platform, encoding, offset = struct.unpack_from(">HHI", data, base + 4 + 8 * i)
        if (platform, encoding) in ((3, 1), (3, 10), (0, 3), (0, 4)):
            found |= _subtable(data, base + offset)
    return found


def _subtable(data, at):
    (fmt,) = struct.unpack_from(">H", data, at)
    found = set()
    if fmt == 4:
        (seg2,) = struct.unpack_from(">H", data, at + 6)
        ends = struct.unpack_from(f">{seg2 // 2}H", data, at + 14)
        starts = struct.unpack_from(f">{seg2 // 2}H", data, at + 16 + seg2)
        deltas = struct.unpack_from(f">{seg2 // 2}h", data, at + 16 + 2 * seg2)
        range_at = at + 16 + 3 * seg2
        offsets = struct.unpack_from(f">{seg2 // 2}H", data, range_at)
        for i, (start, end) in enumerate(zip(starts, ends)):
            for c in range(start, end + 1):
                if c == 0xFFFF:
                    continue
                if offsets[i] == 0:
                    glyph = (c + deltas[i]) & 0xFFFF
                else:
                    (glyph,) = struct.unpack_from(">H", data, range_at + 2 * i + offsets[i] + 2 * (c - start))
                    glyph = (glyph + deltas[i]) & 0xFFFF if glyph else 0
                if glyph:
                    found.add(c)
    elif fmt == 12:
        (groups,) = struct.unpack_from(">I", data, at + 12)
        for g in range(groups):
            start, end, first = struct.unpack_from(">III", data, at + 16 + 12 * g)
            found.update(c for c in range(start, end + 1) if first + c - start)
    return found
