"""The characters the game's one font must draw: Latin-1, basic punctuation, the level label and every
scene text."""
import json

LEVEL_LABEL = "关卡 "
LATIN_1 = [chr(c) for c in range(0x20, 0x7F)] + [chr(c) for c in range(0xA0, 0x100)]
PUNCTUATION = list("‐‑‒–—―‖‘’‚“”„†‡•…‰′″‹›€™")


def scene_files(assets):
    return sorted((assets / "scenes").glob("*.json")) + sorted((assets / "templates").glob("*.json"))


def scene_characters(assets, report=None):
    """Every character of every string value in the scene and template files."""
    found = set()
    for path in scene_files(assets):
        try:
            _collect(json.loads(path.read_text(encoding="utf-8")), found)
        except (json.JSONDecodeError, UnicodeDecodeError) as err:
            if report is None:
                raise SystemExit(f"{path}: not valid JSON ({err})")
            report.fault(path, f"not valid JSON ({err})")
    return {c for c in found if c.isprintable()}


def base_characters():
    return set(LATIN_1) | set(PUNCTUATION) | set(LEVEL_LABEL)


def required_characters(assets, report=None):
    return base_characters() | scene_characters(assets, report)


def _collect(value, found):
    if isinstance(value, str):
        found.update(value)
    elif isinstance(value, dict):
        for item in value.values():
            _collect(item, found)
    elif isinstance(value, list):
        for item in value:
            _collect(item, found)
