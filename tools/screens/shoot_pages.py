#!/usr/bin/python3
"""Screenshots of every page of the game scene, drawn headless, for reviewing the layout by eye.

    tools/screens/shoot_pages.py --game build/ci/pixelbricks --out build/screens [--only menu hud ...]

Pages that only play opens (in-game, level complete, level failed, pause) are shown by running the
game on a copy of the assets whose game scene lists that page first, so the scene opens on it;
the others are reached by pressing the menu buttons as a player would. Progress is seeded into the
run's own preferences file where a shot needs it (open levels, stars).
"""
import argparse
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]

def shot(name, seconds=3.0, slot=None, presses=(), show=(), prefs=None):
    return {"name": name, "seconds": seconds, "slot": slot, "presses": list(presses), "show": list(show),
            "prefs": prefs or {}}


def stars(prefix, records):
    return {prefix + str(level): count for level, count in records.items()}


SHOTS = [
    shot("menu"),
    shot("mode", presses=["ClassicLevelsBtn@2.4"]),
    shot("classic_fresh", 3.6, presses=["ClassicLevelsBtn@2.4", "Mode_EasyBtn@2.6"]),
    shot("classic_easy_9", 3.6, presses=["ClassicLevelsBtn@2.4", "Mode_EasyBtn@2.6"],
         prefs={"classicEasyLevels": 9,
                **stars("Classic_Easy_StarsPrefs", {1: 3, 2: 2, 3: 3, 4: 1, 5: 2, 6: 3, 7: 0, 8: 1})}),
    shot("classic_easy_23", 3.6, presses=["ClassicLevelsBtn@2.4", "Mode_EasyBtn@2.6"],
         prefs={"classicEasyLevels": 23}),
    shot("classic_all_open", 4.4, presses=["ClassicLevelsBtn@2.4", "Mode_EasyBtn@2.6",
                                           "UnlockAllLevelsBtn@3.0", "LS_BackBtn@3.2", "Mode_EasyBtn@3.4"]),
    shot("special_hard", 3.6, presses=["SpecialLevelsBtn@2.4", "Mode_HardBtn@2.6"]),
    shot("skins", presses=["SkinsBtn@2.4"]),
    shot("spin", presses=["SpinWheel@2.4"]),
    shot("spin_reward", presses=["SpinWheel@2.4"], show=["Canvas/SpinWheelPage/RewardPanel"]),
    shot("settings", presses=["SettingsBtn@2.4"]),
    shot("help", presses=["SettingsBtn@2.4", "HelpBtn@2.6"]),
    shot("hud", slot=4, show=["Canvas/InGamePage/PowerupPanel",
                              "Canvas/InGamePage/PowerupPanel/bottomColliderButton",
                              "Canvas/InGamePage/PowerupPanel/sizeIncrButton"]),
    shot("hud_banner", slot=4, show=["Canvas/InGamePage/LevelCompleteBanner"]),
    shot("level_complete", slot=5),
    shot("level_failed", slot=6),
    shot("pause", slot=12),
]


def find(node_list, path):
    head, _, rest = path.partition("/")
    for node in node_list:
        if node.get("name") == head:
            return find(node.get("children", []), rest) if rest else node
    raise SystemExit(f"no object {path} in the game scene")


def game_scene(slot, show):
    scene = json.loads((REPO / "assets/scenes/InGame.json").read_text(encoding="utf-8"))
    manager = next(c for c in find(scene["objects"], "Manager")["components"] if c["type"] == "UIManager")
    if slot is not None:
        pages = manager["gamePagesList"]
        pages[0], pages[slot] = pages[slot], pages[0]
        # Play hides the menu totals; with the real page 0 gone they would float over the play page.
        if slot in (4, 6, 12):
            del manager["totalStarsAndDiamondsObj"]
            find(scene["objects"], manager["totalStarsText"].rsplit("/", 2)[0])["active"] = False
    for path in show:
        find(scene["objects"], path)["active"] = True
    return scene


def assets_copy(root, scene):
    """A folder beside a link to the game, so the game finds these assets instead of the repo's."""
    assets = root / "assets"
    (assets / "scenes").mkdir(parents=True)
    for entry in (REPO / "assets").iterdir():
        if entry.name != "scenes":
            (assets / entry.name).symlink_to(entry)
    for entry in (REPO / "assets/scenes").iterdir():
        if entry.name != "InGame.json":
            (assets / "scenes" / entry.name).symlink_to(entry)
    (assets / "scenes/InGame.json").write_text(json.dumps(scene, ensure_ascii=False), encoding="utf-8")


def seed(data_dir, prefs):
    with sqlite3.connect(data_dir / "prefs.sqlite") as db:
        db.execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)")
        db.executemany("INSERT INTO prefs (key, value) VALUES (?, ?)", list(prefs.items()))


def run(game, out, entry):
    with tempfile.TemporaryDirectory(prefix="pb-shot-") as tmp:
        root = Path(tmp)
        assets_copy(root, game_scene(entry["slot"], entry["show"]))
        (root / "pixelbricks").symlink_to(game)
        data = root / "data"
        data.mkdir()
        seed(data, entry["prefs"])
        target = out / (entry["name"] + ".png")
        command = [str(root / "pixelbricks"), "--headless", "--fast", "--seconds", str(entry["seconds"]),
                   "--data-dir", str(data), "--screenshot", str(target)]
        for press in entry["presses"]:
            command += ["--press", press]
        done = subprocess.run(command, capture_output=True, text=True)
        errors = [line for line in done.stdout.splitlines() + done.stderr.splitlines()
                  if "error" in line.lower() and "RunActions" not in line and "bannerAD" not in line]
        print(f"{target}{'' if done.returncode == 0 else f'  (exit {done.returncode})'}")
        for line in errors:
            print("   ", line)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=str(REPO / "build/ci/pixelbricks"), help="the pixelbricks program")
    parser.add_argument("--out", default=str(REPO / "build/screens"), help="folder for the PNG files")
    parser.add_argument("--only", nargs="*", help="shot names: " + ", ".join(s["name"] for s in SHOTS))
    args = parser.parse_args()
    game = Path(args.game).resolve()
    if not os.access(game, os.X_OK):
        sys.exit(f"{game}: not a program; build the game first (make build)")
    out = Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    for entry in SHOTS:
        if not args.only or entry["name"] in args.only:
            run(game, out, entry)


if __name__ == "__main__":
    main()
