#!/usr/bin/python3
"""How long the last bricks take: the bot plays each of the first levels of Classic Easy as a person
does (--autoplay person: it sees the balls 0.2 s late, aims a little off, chases no pickups, buys
nothing), and the table gives the time from the first launch to the last brick and the share of it
spent on the last twentieth of the bricks, as the mean over the seeds with its spread.

    tools/last_bricks.py [--game build/ci/pixelbricks] [--levels 10] [--seeds 1 2 ... 10] [--jobs 4]
"""
import argparse
import json
import re
import sqlite3
import statistics
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

REPO = Path(__file__).resolve().parents[1]
START = re.compile(r"autoplay: play starts at ([\d.]+) s with (\d+) bricks")
TWENTIETH = re.compile(r"autoplay: the last twentieth \((\d+) bricks\) at ([\d.]+) s")
CLEARED = re.compile(r"autoplay: the last brick goes at ([\d.]+) s")


def play(game, level, seed, seconds):
    with tempfile.TemporaryDirectory() as folder:
        with sqlite3.connect(Path(folder) / "prefs.sqlite") as db:
            db.execute("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)")
            db.executemany("INSERT INTO prefs VALUES (?, ?)", [("FirstTime", 1), ("classicEasyLevels", level)])
        report = Path(folder) / "r.json"
        subprocess.run([game, "--headless", "--fast", "--data-dir", folder, "--seed", str(seed),
                        "--play", f"classic:easy:{level}", "--autoplay", "person", "--seconds", str(seconds),
                        "--report", str(report)], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        log = (Path(folder) / "pixelbricks.log").read_text(encoding="utf-8", errors="replace")
        outcome = json.loads(report.read_text())["play"]["outcome"]
    start, twentieth, cleared = START.search(log), TWENTIETH.search(log), CLEARED.search(log)
    if not (start and twentieth and cleared):
        return {"outcome": outcome}
    t0, t1, t2 = float(start.group(1)), float(twentieth.group(2)), float(cleared.group(1))
    return {"outcome": outcome, "bricks": int(start.group(2)), "last": int(twentieth.group(1)),
            "total": t2 - t0, "tail": t2 - t1}


def spread(values):
    return statistics.stdev(values) if len(values) > 1 else 0.0


def unfinished(runs):
    """The runs that did not clear the level, by how they ended: lost, or still playing when time ran out."""
    counts = {}
    for run in runs:
        if "total" not in run:
            counts[run["outcome"]] = counts.get(run["outcome"], 0) + 1
    return ", ".join(f"{n} {outcome}" for outcome, n in sorted(counts.items()))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", type=Path, default=REPO / "build" / "ci" / "pixelbricks")
    parser.add_argument("--levels", type=int, default=10)
    parser.add_argument("--seeds", type=int, nargs="+", default=list(range(1, 11)))
    parser.add_argument("--seconds", type=int, default=3600, help="game seconds a run may take")
    parser.add_argument("--jobs", type=int, default=4, help="games played at once")
    args = parser.parse_args()
    levels = range(1, args.levels + 1)
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {level: [pool.submit(play, args.game, level, seed, args.seconds) for seed in args.seeds]
                   for level in levels}
        results = {level: [f.result() for f in runs] for level, runs in futures.items()}
    print("Mean over the seeds that cleared the level; ± is the standard deviation between those seeds.")
    print()
    print("| level | bricks | last 5 % | cleared | not cleared | time to clear (s) | last 5 % (s) | share | share range |")
    print("|---|---|---|---|---|---|---|---|---|")
    totals, tails = [], []
    for level in levels:
        runs = results[level]
        won = [r for r in runs if "total" in r]
        if not won:
            print(f"| {level} | | | 0/{len(runs)} | {unfinished(runs)} | | | | |")
            continue
        total = statistics.mean(r["total"] for r in won)
        tail = statistics.mean(r["tail"] for r in won)
        shares = [r["tail"] / r["total"] for r in won]
        totals.append(total)
        tails.append(tail)
        print(f"| {level} | {won[0]['bricks']} | {won[0]['last']} | {len(won)}/{len(runs)} | {unfinished(runs)} | "
              f"{total:.0f} ± {spread([r['total'] for r in won]):.0f} | "
              f"{tail:.0f} ± {spread([r['tail'] for r in won]):.0f} | {tail / total:.0%} | "
              f"{min(shares):.0%} to {max(shares):.0%} |")
    if totals:
        print(f"| all | | | | | {sum(totals):.0f} | {sum(tails):.0f} | {sum(tails) / sum(totals):.0%} | |")


if __name__ == "__main__":
    main()
