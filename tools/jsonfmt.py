"""JSON written for people to read in diffs: containers open for the first levels, one line each below that.

Short containers (a colour, a size) stay on one line at any level."""
import json


SHORT = 60


def dumps(value, open_levels=2, indent="  ", _depth=0):
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if _depth >= open_levels or not isinstance(value, (dict, list)) or len(flat) <= SHORT:
        return flat
    pad, inner = indent * _depth, indent * (_depth + 1)
    if isinstance(value, dict):
        items = [f"{inner}{json.dumps(k)}: {dumps(v, open_levels, indent, _depth + 1)}"
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    items = [f"{inner}{dumps(v, open_levels, indent, _depth + 1)}" for v in value]
    return "[\n" + ",\n".join(items) + "\n" + pad + "]"
