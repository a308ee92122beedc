"""The game's sound effects, each a function of (rate, rng) returning a float signal."""
import numpy as np

from sounds.synth import envelope, freq, noise, note, place, tone

RATTLE_SECONDS = 2.0  # loop length; every hit of a rattle lands inside it and wraps, so the loop is seamless


def hit(rate, rng, pitch=1.0):
    """A soft rubbery 'pok': a falling sine with a touch of click."""
    d = 0.09
    body = tone(rate, d, 900 * pitch, "sine", f_end=520 * pitch) * envelope(rate, d, 0.001, 0.022, 0.01)
    click = noise(rate, 0.012, rng, 0.5) * envelope(rate, 0.012, 0.0005, 0.003, 0.004)
    out = body.copy()
    out[: len(click)] += 0.35 * click
    return out


def rattle(hits_per_second):
    """Many balls at once: hits of slightly varied pitch and timing, evenly spread over a seamless loop."""

    def make(rate, rng):
        track = np.zeros(int(rate * RATTLE_SECONDS))
        count = int(hits_per_second * RATTLE_SECONDS)
        for i in range(count):
            at = (i + rng.uniform(-0.3, 0.3)) / hits_per_second
            place(track, hit(rate, rng, rng.uniform(0.85, 1.25)), at % RATTLE_SECONDS, rate,
                  rng.uniform(0.6, 1.0), wrap=True)
        return track

    return make


def powerup(rate, rng):
    """A bright rising arpeggio with a shimmer on top."""
    track = np.zeros(int(rate * 0.5))
    for i, n in enumerate(("C5", "E5", "G5", "C6")):
        place(track, note(rate, 0.22, freq(n), "square", 0.003, 0.07, 0.04), i * 0.06, rate, 0.45)
        place(track, note(rate, 0.2, freq(n) * 2, "sine", 0.003, 0.05, 0.04), i * 0.06 + 0.01, rate, 0.2)
    return track


def click(rate, rng):
    d = 0.05
    body = tone(rate, d, 1500, "sine", f_end=900) * envelope(rate, d, 0.0008, 0.009, 0.01)
    snap = noise(rate, d, rng, 0.6) * envelope(rate, d, 0.0005, 0.003, 0.01)
    return body + 0.25 * snap


def wheel_tick(rate, rng):
    """A light plastic tick, short enough to repeat quickly while the wheel turns."""
    d = 0.035
    body = tone(rate, d, 2600, "sine", f_end=1800) * envelope(rate, d, 0.0005, 0.005, 0.008)
    knock = tone(rate, d, 700, "triangle") * envelope(rate, d, 0.0005, 0.008, 0.008)
    return 0.7 * body + 0.5 * knock + 0.2 * noise(rate, d, rng, 0.7) * envelope(rate, d, 0.0003, 0.002, 0.005)


def chest_open(rate, rng):
    """A wooden creak, a thump of the lid, then a sparkle of treasure."""
    track = np.zeros(int(rate * 1.3))
    creak_d = 0.45
    vibrato = 1 + 0.04 * np.sin(2 * np.pi * 23 * np.arange(int(rate * creak_d)) / rate)
    creak = tone(rate, creak_d, 180, "saw", f_end=320) * vibrato * envelope(rate, creak_d, 0.05, None, 0.1)
    place(track, creak, 0.0, rate, 0.35)
    thump = tone(rate, 0.18, 110, "sine", f_end=60) * envelope(rate, 0.18, 0.002, 0.05, 0.03)
    place(track, thump, 0.42, rate, 0.8)
    for i, n in enumerate(("E6", "G6", "B6", "E7", "G6", "B6", "E7")):
        place(track, note(rate, 0.3, freq(n), "sine", 0.002, 0.08, 0.05, harmonics=((2.01, 0.3),)),
              0.5 + i * 0.07, rate, 0.3)
    return track


def coin(rate, rng):
    """Stars and diamonds landing in the counter: the classic two-note coin."""
    track = np.zeros(int(rate * 0.42))
    place(track, note(rate, 0.08, freq("B5"), "square", 0.002, None, 0.01), 0.0, rate, 0.4)
    place(track, note(rate, 0.34, freq("E6"), "square", 0.002, 0.1, 0.05), 0.075, rate, 0.4)
    return track


def jingle(notes, shape="square", step=0.14, tail=0.9):
    """A short tune of (note or chord, beats) pairs, bell-toned, for the win and lose pages."""

    def make(rate, rng):
        total = sum(beats for _, beats in notes) * step + tail
        track = np.zeros(int(rate * total))
        at = 0.0
        for i, (pitch, beats) in enumerate(notes):
            length = beats * step + (tail if i == len(notes) - 1 else 0)
            for n in pitch.split("+"):
                place(track, note(rate, length, freq(n), shape, 0.004, length * 0.45, 0.08,
                                  harmonics=((2.0, 0.25), (3.0, 0.08))), at, rate, 0.35)
            at += beats * step
        return track

    return make


WIN = jingle([("C5", 1), ("E5", 1), ("G5", 1), ("C6", 2), ("G5", 1), ("C6+E5+G5", 4)])
LOSE = jingle([("G4", 2), ("F#4", 2), ("F4", 2), ("E4+C4", 6)], shape="triangle", step=0.2, tail=0.6)

EFFECTS = {
    "hit.ogg": hit,
    "rattle_slow.ogg": rattle(7),
    "rattle_medium.ogg": rattle(13),
    "rattle_fast.ogg": rattle(24),
    "powerup.ogg": powerup,
    "click.ogg": click,
    "wheel_tick.ogg": wheel_tick,
    "chest_open.ogg": chest_open,
    "coin.ogg": coin,
    "win.ogg": WIN,
    "lose.ogg": LOSE,
}

# Loops must not be faded at their ends: their last sample runs straight into their first.
LOOPS = {"rattle_slow.ogg", "rattle_medium.ogg", "rattle_fast.ogg"}
