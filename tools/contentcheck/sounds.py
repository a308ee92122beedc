"""Sound rules: every sound the game plays exists and opens as 16-bit WAV or Ogg Vorbis, and no WAV clips."""
import array
import wave

EFFECTS = ["hit.wav", "rattle_slow.wav", "rattle_medium.wav", "rattle_fast.wav", "powerup.wav", "click.wav",
           "wheel_tick.wav", "chest_open.wav", "win.wav", "lose.wav", "coin.wav"]
MUSIC = ["music.ogg"]
RATES = (22050, 44100)


def check_sounds(root, report):
    folder = root / "sounds"
    for name in EFFECTS + MUSIC:
        path = folder / name
        if not path.exists():
            report.fault(path, "missing file")
        elif name.endswith(".wav"):
            _check_wav(path, report)
        else:
            _check_ogg(path, report)


def _check_wav(path, report):
    try:
        with wave.open(str(path), "rb") as sound:
            channels, width, rate, frames = (sound.getnchannels(), sound.getsampwidth(), sound.getframerate(),
                                             sound.getnframes())
            data = sound.readframes(frames)
    except (wave.Error, EOFError, OSError) as err:
        report.fault(path, f"not a WAV file ({err or 'it ends too early'})")
        return
    if width != 2 or channels != 1 or rate not in RATES:
        report.fault(path, f"{channels} channel(s), {8 * width}-bit, {rate} Hz; effects are mono 16-bit at "
                           f"{' or '.join(map(str, RATES))} Hz")
        return
    if frames == 0:
        report.fault(path, "holds no sound")
        return
    samples = array.array("h", data)
    loudest = max(max(samples), -min(samples))
    if loudest >= 32767:
        report.fault(path, f"clips: a sample reaches {loudest}")


def _check_ogg(path, report):
    head = path.read_bytes()[:64]
    if not head.startswith(b"OggS") or b"\x01vorbis" not in head:
        report.fault(path, "not an Ogg Vorbis file")
