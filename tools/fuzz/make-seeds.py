#!/usr/bin/env python3
"""Writes the small seed corpus of each fuzz target under fuzz/corpus/ (run once; the files are
committed, and every crash the fuzzers find is added next to them by hand)."""

import io
import json
import os
import sqlite3
import struct
import sys
import tempfile
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def write(target, name, data):
    os.makedirs(os.path.join(CORPUS, target), exist_ok=True)
    with open(os.path.join(CORPUS, target, name), "wb") as out:
        out.write(data if isinstance(data, bytes) else data.encode())


def png(width, height, pixels):
    """An RGBA PNG; pixels(x, y) gives (r, g, b, a) with y counted from the top row."""
    raw = b"".join(b"\0" + b"".join(bytes(pixels(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def level_pictures():
    for name in ("classic/01.png", "special/01.png"):
        with open(os.path.join(ROOT, "assets", "levels", name), "rb") as f:
            write("level_picture", "shipped-" + name.replace("/", "-"), f.read())
    red, wall, clear = (255, 0, 0, 255), (255, 0, 255, 255), (0, 0, 0, 0)
    write("level_picture", "one-brick.png", png(50, 50, lambda x, y: red if (x, y) == (25, 49) else clear))
    ring = lambda x, y: red if (x, y) == (25, 25) else wall if max(abs(x - 25), abs(y - 25)) == 2 else clear
    write("level_picture", "walled-in.png", png(50, 50, ring))
    write("level_picture", "only-walls.png", png(50, 50, lambda x, y: wall))
    write("level_picture", "wrong-size.png", png(50, 49, lambda x, y: red))
    huge = bytearray(png(50, 50, lambda x, y: red))
    huge[16:24] = struct.pack(">II", 100000, 100000)
    write("level_picture", "declares-huge.png", bytes(huge))
    write("level_picture", "truncated.png", png(50, 50, lambda x, y: red)[:60])


def scenes():
    write("scene_loader", "empty.json", json.dumps({"objects": []}))
    write("scene_loader", "objects.json", json.dumps({"objects": [
        {"name": "Root", "position": [1, 2, 0], "rotation": 30, "scale": [1, 1, 1], "tag": "Wall", "layer": 3,
         "components": [{"type": "BoxCollider2D", "size": [2, 1]}, {"type": "SpriteRenderer", "sprite": "wall"}],
         "children": [{"name": "Child", "active": False}]}]}))
    write("scene_loader", "shipped-template.json", json.dumps({"objects": [
        {"template": "Ball", "name": "B", "position": [0, 0]},
        {"template": "Cell_0"}]}))
    write("scene_loader", "own-templates.json", json.dumps({
        "templates": {"A": {"name": "A", "children": [{"template": "B"}]}, "B": {"name": "B"}},
        "objects": [{"template": "A"}]}))
    write("scene_loader", "template-cycle.json", json.dumps({
        "templates": {"A": {"name": "A", "children": [{"template": "B"}]},
                      "B": {"name": "B", "children": [{"template": "A"}]}},
        "objects": [{"template": "A"}]}))
    write("scene_loader", "self-template.json", json.dumps({
        "templates": {"A": {"name": "A", "children": [{"template": "A"}]}}, "objects": [{"template": "A"}]}))
    deep = '{"name": "n", "children": [' * 300 + '{"name": "leaf"}' + "]}" * 300
    write("scene_loader", "deep-objects.json", '{"objects": [%s]}' % deep)
    value = "[" * 5000 + "1" + "]" * 5000
    write("scene_loader", "deep-field-value.json",
          '{"objects": [{"name": "x", "components": [{"type": "BoxCollider2D", "size": %s}]}]}' % value)
    write("scene_loader", "huge-numbers.json", json.dumps({"objects": [
        {"name": "x", "layer": 4294967297, "rotation": 1e300, "position": [1e39, -1e39]}]}))
    write("scene_loader", "reference.json", json.dumps({"objects": [
        {"name": "Btn", "components": [{"type": "Button", "onClick": [
            {"target": "Btn", "method": "nothing", "argument": 3}]}]}]}))


def store(name, statements):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "p.sqlite")
        db = sqlite3.connect(path)
        for sql, *args in statements:
            db.execute(sql, *args)
        db.commit()
        db.execute("PRAGMA journal_mode=DELETE")
        db.close()
        with open(path, "rb") as f:
            write("stored_values", name, f.read())


def stores():
    table = ("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value)",)
    put = "INSERT INTO prefs VALUES (?, ?)"
    store("progress.sqlite", [table, (put, ("classicEasyLevels", 7)), (put, ("starsCount", 120)),
                              (put, ("PlayedTime", 12.5)), (put, ("IsRated", "false")), (put, ("FirstTime", 1))])
    store("out-of-range.sqlite", [table, (put, ("classicEasyLevels", 0)), (put, ("specialHardLevels", -5)),
                                  (put, ("FirstTime", 7)), (put, ("GameSound", 2)), (put, ("starsCount", -1)),
                                  (put, ("Classic_Easy_StarsPrefs1", 9)), (put, ("DiamondsCount", 2**31 - 1))])
    store("wrong-types.sqlite", [table, (put, ("starsCount", "many")), (put, ("PlayedTime", b"\x00\x01")),
                                 (put, ("SessionCount", 2**40)), (put, ("keysCount", 1.5))])
    store("typed-column.sqlite", [("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT)",),
                                  (put, ("starsCount", 50)), (put, ("classicEasyLevels", 9))])
    store("rewards.sqlite", [table, (put, ("LastDayTimeA", "-8584035040854775808")),
                             (put, ("BonusClaimed_0", "true")), (put, ("BonusClaimed_1", "true")),
                             (put, ("BonusClaimed_7", "maybe")), (put, ("Surprise_Gift_ClaimCount", "1")),
                             (put, ("SpinWheel_PendingPrize", '{"label": "Stars", "amount": -500, "icon": "star"}')),
                             (put, ("SelectedPaddle", 9)), (put, ("PaddlesUnlocked_3", 1)), (put, ("starsCount", 20))])
    store("pending-keys.sqlite", [table, (put, ("SpinWheel_PendingPrize", '{"label": "Keys", "amount": 99999}')),
                                  (put, ("LastDayTimeA", "-8584035040854775808junk")), (put, ("keysCount", 2))])
    store("other-shape.sqlite", [("CREATE TABLE prefs (k, v, extra)",), ("INSERT INTO prefs VALUES (1, 2, 3)",)])
    write("stored_values", "empty.sqlite", b"")
    write("stored_values", "not-a-database.sqlite", b"this is not a database at all, just text\n")


def command_lines():
    lines = {
        "plain": ["--headless", "--fast", "--frames", "10"],
        "play": ["--play", "classic:easy:3", "--autoplay", "--seconds", "5.5", "--seed", "7"],
        "press": ["--press", "PauseBtn@1.5", "--press", "Pause_ResumeBtn@2", "--video", "fail"],
        "huge-level": ["--play", "classic:easy:99999999999999999999"],
        "nan-seconds": ["--seconds", "nan"],
        "inf-press": ["--press", "X@inf"],
        "size": ["--size", "99999999999x5"],
        "shot": ["--screenshot", "shot.jpg", "--report", "r.json"],
        "seed": ["--seed", "-1"],
        "back": ["--back", "6", "--back", "nan", "--back", "1e308"],
        "clock": ["--clock", "2026-12-24T09:00:00+01:00"],
        "clock-bad-offset": ["--clock", "2026-12-24T09:00:00+-1:00"],
        "clock-far": ["--clock", "9999-12-31T23:59:59-14:00", "--play", "special:hard:13"],
    }
    for name, args in lines.items():
        write("command_line", name, b"\0".join(a.encode() for a in args))


def reminder_files():
    reminder = {"title": "Get back to the game!", "text": "Your next level is waiting", "smallIcon": "icon_0",
                "largeIcon": "icon_1", "color": [0, 1, 0, 1], "group": "notification_channel_id",
                "channel": "notification_channel_id", "fireUtcSeconds": 1798189200}
    channel = {"id": "notification_channel_id", "name": "Get back to the game!",
               "description": "Notification from Game", "importance": 3, "vibrationPattern": []}
    write("notification_file", "schedule.json", json.dumps(
        {"channels": [channel], "scheduled": [reminder, dict(reminder, fireUtcSeconds=1798000000, repeatHours=48)],
         "displayed": [dict(reminder, fireUtcSeconds=5)]}))
    write("notification_file", "far-and-due.json", json.dumps(
        {"scheduled": [dict(reminder, fireUtcSeconds=100000000000), dict(reminder, fireUtcSeconds=0, repeatHours=1)]}))
    write("notification_file", "deep.json", "[" * 40 + "]" * 40)
    write("notification_file", "channel-not-object.json", '{"channels": ["notification_channel_id"]}')
    write("notification_file", "empty.json", "")


if __name__ == "__main__":
    level_pictures()
    scenes()
    stores()
    command_lines()
    reminder_files()
    sys.exit(0)
