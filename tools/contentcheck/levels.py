"""Level picture rules: size, alpha, brick counts, the reserved wall colour, and that walls leave every brick
reachable.

Pure PIL so that CI can run it without the generators' dependencies.
"""
import json
from collections import deque

from contentcheck.png import open_png

SIZE = 50
SETS = ("classic", "special")
LEVELS_PER_SET = 50
MIN_BRICKS, MAX_BRICKS = 150, 2200
MIN_WALL_DISTANCE = 48  # RGB distance a picture colour keeps from the wall colour
BALL = 3  # the ball needs a corridor this many pixels wide to reach a brick behind walls


def load_index(path, report):
    try:
        index = json.loads(path.read_text(encoding="utf-8"))
        wall = tuple(index["wall_color"]["rgba"])
        sets = index["sets"]
    except FileNotFoundError:
        report.fault(path, "missing file")
        return None
    except (json.JSONDecodeError, KeyError, TypeError) as err:
        report.fault(path, f"not a valid level list ({err})")
        return None
    if len(wall) != 4 or wall[3] != 255:
        report.fault(path, f"wall colour {wall} must be four 0-255 values with alpha 255")
    return wall, sets


def check_levels(root, report, levels_per_set=LEVELS_PER_SET):
    index_path = root / "levels" / "levels.json"
    index = load_index(index_path, report)
    if index is None:
        return
    wall, sets = index
    for set_name in SETS:
        count = len(sets.get(set_name, []))
        if count != levels_per_set:
            report.fault(index_path, f"set '{set_name}' lists {count} levels, the game expects "
                                     f"{levels_per_set}")
    seen = {}
    for set_name, entries in sets.items():
        for number, entry in enumerate(entries, start=1):
            path = root / "levels" / entry["file"]
            where = f"{set_name} level {number}"
            image = open_picture(path, report)
            if image is None:
                continue
            stats = picture_faults(image, wall, entry, lambda m: report.fault(path, m))
            if stats and stats["bricks"] != entry.get("bricks"):
                report.fault(index_path, f"{where}: lists {entry.get('bricks')} bricks, "
                                         f"picture has {stats['bricks']}")
            key = image.tobytes()
            if key in seen:
                report.fault(path, f"same picture as {seen[key]}")
            seen[key] = entry["file"]


def open_picture(path, report):
    image = open_png(path, report)
    if image is None:
        return None
    if image.size != (SIZE, SIZE):
        report.fault(path, f"picture is {image.size[0]}x{image.size[1]}, levels are {SIZE}x{SIZE}")
        return None
    if image.mode != "RGBA":
        report.fault(path, f"picture mode is {image.mode}, levels are RGBA")
        return None
    return image


def picture_faults(image, wall, listed, fault):
    """Reports every rule the picture breaks through `fault(message)`; returns its brick and wall counts.

    `listed` is the picture's entry in levels.json: "walls_expected" and "soft_alpha" say what it may hold.
    Pixels are named (x, y) with y up from the bottom row, as the game reads them.
    """
    pixels = image.load()
    walls_expected, soft_alpha = listed.get("walls_expected", False), listed.get("soft_alpha", False)
    bricks = walls = 0
    near = soft = None
    for row in range(SIZE):
        for x in range(SIZE):
            p = pixels[x, row]
            if p[3] == 0:
                continue
            if p == wall:
                walls += 1
                continue
            bricks += 1
            if near is None and _distance(p, wall) < MIN_WALL_DISTANCE:
                near = (x, SIZE - 1 - row, p)
            if soft is None and p[3] != 255 and not soft_alpha:
                soft = (x, SIZE - 1 - row, p[3])
    if near:
        fault(f"pixel ({near[0]}, {near[1]}) colour {near[2]} is too close to the wall colour {wall}")
    if soft:
        fault(f"pixel ({soft[0]}, {soft[1]}) has alpha {soft[2]}; only levels listed with soft alpha may")
    if not MIN_BRICKS <= bricks <= MAX_BRICKS:
        fault(f"{bricks} bricks, a level has {MIN_BRICKS} to {MAX_BRICKS}")
    if walls_expected and walls == 0:
        fault("listed with walls but has no wall pixel")
    if not walls_expected and walls:
        fault(f"listed without walls but has {walls} wall pixels")
    stuck = unreachable_brick(pixels, wall) if walls else None
    if stuck:
        fault(f"brick ({stuck[0]}, {stuck[1]}) cannot be reached by the ball past the walls")
    return {"bricks": bricks, "walls": walls}


def _distance(p, q):
    return sum((a - b) ** 2 for a, b in zip(p[:3], q[:3])) ** 0.5


def unreachable_brick(pixels, wall):
    """First brick (x, y-up) that no ball coming from below can touch, or None.

    Bricks count as open space since the ball breaks its way through them; walls never give way. The ball is a
    BALL x BALL square whose lower-left corner walks the grid; rows below the picture are open play field.
    """
    blocked = [[pixels[x, SIZE - 1 - y] == wall for x in range(SIZE)] for y in range(SIZE)]

    def fits(x, y):
        if x < 0 or x + BALL > SIZE:
            return False
        rows = range(max(y, 0), min(y + BALL, SIZE))
        return all(not blocked[yy][xx] for yy in rows for xx in range(x, x + BALL))

    start = [(x, -BALL) for x in range(SIZE - BALL + 1)]
    seen = set(start)
    queue = deque(start)
    while queue:
        x, y = queue.popleft()
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if (nx, ny) not in seen and -BALL <= ny <= SIZE - BALL and fits(nx, ny):
                seen.add((nx, ny))
                queue.append((nx, ny))
    touched = [[False] * SIZE for _ in range(SIZE)]
    for x, y in seen:
        for yy in range(max(y - 1, 0), min(y + BALL + 1, SIZE)):
            for xx in range(max(x - 1, 0), min(x + BALL + 1, SIZE)):
                touched[yy][xx] = True
    for y in range(SIZE):
        for x in range(SIZE):
            p = pixels[x, SIZE - 1 - y]
            if p[3] != 0 and not blocked[y][x] and not touched[y][x]:
                return (x, y)
    return None
