"""Sound rules: every sound the game plays exists and is an Ogg Vorbis file."""

EFFECTS = ["hit.ogg", "rattle_slow.ogg", "rattle_medium.ogg", "rattle_fast.ogg", "powerup.ogg", "click.ogg",
           "wheel_tick.ogg", "chest_open.ogg", "win.ogg", "lose.ogg", "coin.ogg"]
MUSIC = ["music.ogg"]


def check_sounds(root, report):
    folder = root / "sounds"
    for name in EFFECTS + MUSIC:
        path = folder / name
        if not path.exists():
            report.fault(path, "missing file")
        else:
            _check_ogg(path, report)


def _check_ogg(path, report):
    head = path.read_bytes()[:64]
    if not head.startswith(b"OggS") or b"\x01vorbis" not in head:
        report.fault(path, "not an Ogg Vorbis file")
