"""Sprite atlas rules: the manifest's form, every sprite inside the image, no two overlapping, sane 9-slice
borders, and every sprite the game asks for by name present."""
import json

from contentcheck.png import open_png

PICKUP_KINDS = ["plus_three", "multiply_three", "paddle_size_incr", "enable_bottom_collider", "star", "heart",
                "tnt", "paddle_size_shrink", "bomb", "delete_pixel"]
REQUIRED = (
    [f"paddle_{i}" for i in range(6)] + [f"ball_{i}" for i in range(6)] + [f"brick_{i}" for i in range(4)]
    + ["wall", "key", "heart", "star", "diamond", "chest_closed", "chest_open", "gift_box", "lock",
       "level_locked", "level_open", "level_newest", "background", "logo"]
    + [f"pickup_{kind}" for kind in PICKUP_KINDS]
)
MAX_SIDE = 4096


def check_atlas(root, report):
    path = root / "sprites" / "atlas.json"
    manifest = _manifest(path, report)
    if manifest is None:
        return
    size = _image_size(root / "sprites" / manifest["image"], report)
    boxes = {}
    for name, entry in manifest["sprites"].items():
        box = _box(path, name, entry, report)
        if box is None:
            continue
        x, y, w, h = box
        if size and (x < 0 or y < 0 or x + w > size[0] or y + h > size[1]):
            report.fault(path, f"sprite '{name}' ({x}, {y}, {w}x{h}) lies outside the "
                               f"{size[0]}x{size[1]} image")
        boxes[name] = box
    for a, b in _overlaps(boxes):
        report.fault(path, f"sprites '{a}' and '{b}' overlap")
    for name in REQUIRED:
        if name not in manifest["sprites"]:
            report.fault(path, f"sprite '{name}' is missing")


def _manifest(path, report):
    if not path.exists():
        report.fault(path, "missing file")
        return None
    try:
        manifest = json.loads(path.read_text(encoding="utf-8"))
        if not isinstance(manifest.get("image"), str) or not isinstance(manifest.get("sprites"), dict):
            raise ValueError('needs "image" (a file name) and "sprites" (an object)')
        return manifest
    except (json.JSONDecodeError, UnicodeDecodeError, ValueError, AttributeError) as err:
        report.fault(path, f"not a valid atlas manifest ({err})")
        return None


def _image_size(path, report):
    image = open_png(path, report)
    if image is None:
        return None
    if max(image.size) > MAX_SIDE:
        report.fault(path, f"atlas is {image.size[0]}x{image.size[1]}, at most {MAX_SIDE}x{MAX_SIDE}")
    return image.size


def _box(path, name, entry, report):
    try:
        x, y, w, h = (entry[k] for k in ("x", "y", "w", "h"))
        if not all(isinstance(v, int) for v in (x, y, w, h)) or w <= 0 or h <= 0:
            raise ValueError("x, y, w, h must be integers with w, h > 0")
    except (KeyError, TypeError, ValueError) as err:
        report.fault(path, f"sprite '{name}': bad entry ({err})")
        return None
    if "border" in entry:
        border = entry["border"]
        valid = isinstance(border, list) and len(border) == 4
        valid = valid and all(isinstance(v, int) and v >= 0 for v in border)
        if not valid or border[0] + border[2] >= w or border[1] + border[3] >= h:
            report.fault(path, f"sprite '{name}': border {border} must be four insets leaving a middle "
                               f"in {w}x{h}")
    return x, y, w, h


def _overlaps(boxes):
    names = sorted(boxes, key=lambda n: boxes[n][0])
    for i, a in enumerate(names):
        ax, ay, aw, ah = boxes[a]
        for b in names[i + 1:]:
            bx, by, bw, bh = boxes[b]
            if bx >= ax + aw:
                break
            if ay < by + bh and by < ay + ah:
                yield a, b
