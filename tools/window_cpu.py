#!/usr/bin/python3
"""The game's share of one core in a real window while about 1,000 balls are in play: the game runs
under Xvfb, the boosters are bought with stars given through the data folder's store, and the share
is the game's utime+stime from /proc/<pid>/stat over a window of play, with the balls in play read
from the bot's log lines ("autoplay: in play at T s: N balls, M bricks, frame F"), which also give the
frames a second drawn meanwhile (fewer frames cost less: a busy Xvfb slows the window down).

    tools/window_cpu.py [--game build/ci/pixelbricks] [--runs 3] [--scene held|hard1] [--seconds 20]
                        [--perf FILE]

`held` (the default) plays a level of its own on Medium: bricks in lanes three pixels wide between
walls on both sides of the field, so they go at a steady hundred or so a second for the whole
window and the level lasts past it. It buys plus-three boosters up to the game's 1,000 balls and buys the
bottom shield again each time it runs out, so few balls are lost, and measures `--seconds` from
16 s on. `hard1` is Classic Hard level 1 with 400 plus-three boosters bought from 9 s on; the
bricks are gone within seconds, so it measures only 10 to 14.5 s, while the balls climb toward
1,000.

The game runs pinned to `--game-core` (14) and Xvfb to `--xvfb-core` (11): keep other work off
both. It installs Xvfb and perf first if they are missing (`tools/window-packages.txt`).
`--perf FILE` records where the first run's time goes (perf, with call graphs).
"""
import argparse
import os
import re
import sqlite3
import statistics
import struct
import subprocess
import tempfile
import time
import zlib
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
COUNT = re.compile(r"autoplay: in play at ([\d.]+) s: (\d+) balls, (\d+) bricks, frame (\d+)")
TICKS = os.sysconf("SC_CLK_TCK")
WALL = (255, 0, 255)
SIDE = 50
CLEAR = (19, 32)  # the columns of the picture left empty above the paddle
SHIELD_EVERY = 5.03  # the shield lasts 5 s of game time; bought again only once it is down


def png(path, pixels):
    """A 50x50 RGBA picture from a dict {(column, row from the top): (r, g, b)}."""
    rows = b"".join(b"\0" + b"".join(bytes((*pixels[(x, y)], 255)) if (x, y) in pixels else b"\0\0\0\0"
                                     for x in range(SIDE)) for y in range(SIDE))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIDE, SIDE, 8, 6, 0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def held_level(folder):
    """Bricks in eight colours in lanes three pixels wide between walls, on both sides of the field but
    clear of the middle: a lane's bricks go from its bottom up, a few at a time, and the pickups they
    drop fall past the paddle waiting in the middle (a caught shield would end the bought one early)."""
    colours = [(230, 60, 60), (240, 150, 40), (240, 220, 60), (90, 200, 80),
               (60, 170, 220), (90, 90, 220), (170, 80, 200), (240, 240, 240)]
    pixels = {}
    for y in range(SIDE):
        for x in [*range(0, CLEAR[0]), *range(CLEAR[1], SIDE)]:
            pixels[(x, y)] = WALL if x % 4 == 3 or y == 0 else colours[(x // 4 + y // 5) % len(colours)]
    for kind in ("classic", "special"):  # the game wants both sets
        (folder / kind).mkdir(parents=True)
        png(folder / kind / "01.png", pixels)


def presses(name, start, every, count):
    return [arg for i in range(count) for arg in ("--press", f"{name}@{start + i * every:.2f}")]


def scene(name, folder, seconds):
    """The game's flags, the stored values to start with, and the window of real seconds to measure."""
    values = [("starsCount", 1_000_000), ("FirstTime", 1)]  # the help was seen
    if name == "hard1":
        flags = ["--play", "classic:hard:1", "--autoplay", *presses("plusThreePowerup", 9, 0.01, 400)]
        return flags, values, (10.0, 14.5)
    held_level(folder / "levels")
    start, end = 16.0, 16.0 + seconds
    flags = ["--levels", str(folder / "levels"), "--play", "classic:medium:1", "--autoplay", "idle",
             *presses("bottomColliderPowerup", 7.5, SHIELD_EVERY, int((end - 7.5) / SHIELD_EVERY) + 2),
             *presses("plusThreePowerup", 7.5, 0.015, 450)]
    return flags, values, (start, end)


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS  # utime and stime, all threads


def sleep_until(moment):
    time.sleep(max(0.0, moment - time.monotonic()))


def run_once(args):
    with tempfile.TemporaryDirectory() as tmp:
        folder = Path(tmp)
        flags, values, (start, end) = scene(args.scene, folder, args.seconds)
        with sqlite3.connect(folder / "prefs.sqlite") as db:
            db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)")
            db.executemany("INSERT INTO prefs VALUES (?, ?)", values)
        # Xvfb picks a free display and writes its number once it is ready for clients.
        ready, told = os.pipe()
        xvfb = subprocess.Popen(["taskset", "-c", str(args.xvfb_core), "Xvfb", "-displayfd", str(told), "-screen",
                                 "0", "1024x1024x24", "-nolisten", "tcp"], pass_fds=(told,), stderr=subprocess.DEVNULL)
        os.close(told)
        try:
            with os.fdopen(ready) as answer:
                display = ":" + answer.readline().strip()
            env = dict(os.environ, DISPLAY=display)
            while subprocess.run(["xdpyinfo", "-display", display], capture_output=True).returncode != 0:
                time.sleep(0.1)  # said ready, yet a client that came at once was once turned away
            launched = time.monotonic()
            game = subprocess.Popen(["taskset", "-c", str(args.game_core), str(args.game), "--data-dir", str(folder),
                                     "--seed", "7", "--video", "success", "--network", "lan",
                                     "--seconds", str(end + 1), *flags],
                                    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            sleep_until(launched + start)
            game_at_start, xvfb_at_start, t0 = cpu_seconds(game.pid), cpu_seconds(xvfb.pid), time.monotonic()
            profile = None
            if args.perf:  # on cores 0-10, off the game's and Xvfb's
                profile = subprocess.Popen(["taskset", "-c", "0-10", "perf", "record", "-q", "-F", "1000", "-g",
                                            "--call-graph", "dwarf,32768", "-o", str(args.perf), "-p", str(game.pid),
                                            "--", "sleep", str(end - start)], stdout=subprocess.DEVNULL)
            sleep_until(launched + end)
            game_at_end, xvfb_at_end, t1 = cpu_seconds(game.pid), cpu_seconds(xvfb.pid), time.monotonic()
            if profile:
                profile.wait()
            _, errors = game.communicate(timeout=60)
        finally:
            xvfb.terminate()
            xvfb.wait()
        log = (folder / "pixelbricks.log").read_text(encoding="utf-8", errors="replace")
    counts = [(float(at), int(balls), int(bricks), int(frame)) for at, balls, bricks, frame in COUNT.findall(log)]
    inside = [c for c in counts if start <= c[0] <= end]
    return {"game": 100 * (game_at_end - game_at_start) / (t1 - t0),
            "xvfb": 100 * (xvfb_at_end - xvfb_at_start) / (t1 - t0),
            "seconds": t1 - t0, "counts": inside or counts[-2:], "exit": game.returncode,
            "errors": errors.strip().splitlines()[-3:] if game.returncode else []}


def counted(counts, floor):
    if not counts:
        return "no ball count logged"
    balls = [c[1] for c in counts]
    (t0, b0, k0, f0), (t1, b1, k1, f1) = counts[0], counts[-1]
    fps = (f1 - f0) / (t1 - t0) if t1 > t0 else 0
    return (f"balls in play {min(balls)} to {max(balls)} ({b0} at {t0:.0f} s, {b1} at {t1:.0f} s), bricks standing"
            f" {k0} to {k1}, {fps:.1f} frames a second" + (f" (FEWER THAN {floor} BALLS)" if min(balls) < floor else ""))


def summary(values):
    spread = statistics.stdev(values) if len(values) > 1 else 0.0
    return f"{statistics.mean(values):.1f} % (min {min(values):.1f}, max {max(values):.1f}, sd {spread:.1f})"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", type=Path, default=REPO / "build" / "ci" / "pixelbricks")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--scene", choices=["held", "hard1"], default="held")
    parser.add_argument("--seconds", type=float, default=20, help="seconds measured (held)")
    parser.add_argument("--game-core", type=int, default=14)
    parser.add_argument("--xvfb-core", type=int, default=11)
    parser.add_argument("--perf", type=Path, help="record a perf profile of the window into this file (one run)")
    args = parser.parse_args()
    subprocess.run([str(REPO / "tools" / "install-deps.sh"), str(REPO / "tools" / "window-packages.txt")], check=True)
    runs = []
    for i in range(args.runs):
        for _ in range(3):  # a window that could not open is tried again (it happens, rarely, on a busy machine)
            run = run_once(args)
            if run["exit"] == 0:
                break
            print(f"run {i + 1} failed (exit code {run['exit']}), again:", *run["errors"], sep="\n  ", flush=True)
        args.perf = None
        runs.append(run)
        print(f"run {i + 1}: game {run['game']:.1f} % of a core, Xvfb {run['xvfb']:.1f} %, over {run['seconds']:.1f} s;"
              f" {counted(run['counts'], 900 if args.scene == 'held' else 0)}; exit code {run['exit']}", flush=True)
    print(f"game: {summary([r['game'] for r in runs])}")
    print(f"Xvfb: {summary([r['xvfb'] for r in runs])}")


if __name__ == "__main__":
    main()
