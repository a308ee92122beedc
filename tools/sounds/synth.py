"""A tiny synthesiser for the game's sounds: oscillators, envelopes, notes and loop-safe mixing.

Everything is float arrays at one sample rate; randomness comes from a seeded generator so that the sounds
regenerate bit for bit.
"""
import wave

import numpy as np

A4 = 440.0
NOTE_NAMES = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def freq(note):
    """'C5', 'F#4', 'Bb3' -> Hz."""
    name, rest = note[0], note[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return A4 * 2 ** ((NOTE_NAMES[name] + shift + 12 * (int(rest) - 4)) / 12)


def seconds(rate, duration):
    return np.arange(int(round(rate * duration))) / rate


def tone(rate, duration, f, shape="sine", f_end=None):
    """An oscillator; with f_end the pitch glides exponentially from f to f_end."""
    t = seconds(rate, duration)
    f_t = f * (f_end / f) ** (t / duration) if f_end else np.full_like(t, f)
    phase = 2 * np.pi * np.cumsum(f_t) / rate
    if shape == "sine":
        return np.sin(phase)
    if shape == "triangle":
        return 2 / np.pi * np.arcsin(np.sin(phase))
    if shape == "square":
        # A few odd harmonics only: a soft square that does not buzz.
        return sum(np.sin(phase * k) / k for k in (1, 3, 5, 7)) * 4 / np.pi * 0.8
    if shape == "saw":
        return sum(np.sin(phase * k) / k for k in range(1, 9)) * 0.6
    raise ValueError(f"unknown wave shape {shape}")


def envelope(rate, duration, attack=0.005, decay=None, release=0.02):
    """Attack, then either an exponential decay (time constant `decay`) or a hold, then a release."""
    t = seconds(rate, duration)
    env = np.minimum(t / max(attack, 1e-6), 1.0)
    if decay:
        env *= np.exp(-np.maximum(t - attack, 0) / decay)
    tail = np.clip((duration - t) / max(release, 1e-6), 0, 1)
    return env * tail


def noise(rate, duration, rng, brightness=1.0):
    """White noise, darkened by a one-pole low-pass when brightness < 1."""
    white = rng.uniform(-1, 1, int(round(rate * duration)))
    if brightness >= 1:
        return white
    kernel = brightness * (1 - brightness) ** np.arange(int(8 / brightness))
    out = np.convolve(white, kernel)[: len(white)]
    return out / max(np.abs(out).max(), 1e-9)


def note(rate, duration, f, shape="sine", attack=0.005, decay=None, release=0.03, harmonics=()):
    """One note: the oscillator, optional bell-like partials (ratio, level), and its envelope."""
    sound = tone(rate, duration, f, shape)
    for ratio, level in harmonics:
        sound = sound + level * tone(rate, duration, f * ratio)
    return sound * envelope(rate, duration, attack, decay, release)


def place(track, sound, at, rate, gain=1.0, wrap=False):
    """Adds sound into track at `at` seconds; with wrap a tail past the end continues at the start (loops)."""
    start = int(round(at * rate))
    n = len(sound)
    if wrap:
        idx = (start + np.arange(n)) % len(track)
        np.add.at(track, idx, sound * gain)
        return
    end = min(start + n, len(track))
    track[start:end] += sound[: end - start] * gain


def normalise(signal, rms_db, peak_db=-1.0):
    """Scales to the wanted loudness (RMS in dBFS), never letting the peak above peak_db."""
    rms = np.sqrt(np.mean(signal ** 2))
    gain = 10 ** (rms_db / 20) / max(rms, 1e-9)
    peak = np.abs(signal).max() * gain
    limit = 10 ** (peak_db / 20)
    if peak > limit:
        gain *= limit / peak
    return signal * gain


def fade_edges(signal, rate, fade=0.004):
    """Short fades at both ends so a one-shot starts and stops without a click."""
    n = max(1, int(rate * fade))
    ramp = np.linspace(0, 1, n)
    out = signal.copy()
    out[:n] *= ramp
    out[-n:] *= ramp[::-1]
    return out


def write_wav(path, signal, rate):
    pcm = np.clip(np.round(signal * 32767), -32768, 32767).astype("<i2")
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(pcm.tobytes())
