"""The menu and level-select music: a light, friendly 44-second loop in C major.

Bass, plucked chords, a lead melody and soft drums are laid into one circular buffer, so note tails at the end
fold back into the start and the loop joins without a seam.
"""
import numpy as np

from sounds.synth import envelope, freq, noise, note, place

BPM = 120
BEAT = 60 / BPM
BAR = 4 * BEAT

CHORDS = {
    "C": ("C3", "E4", "G4", "C5"), "G": ("G2", "D4", "G4", "B4"), "Am": ("A2", "E4", "A4", "C5"),
    "F": ("F2", "C4", "F4", "A4"), "Dm": ("D3", "D4", "F4", "A4"), "Em": ("E3", "E4", "G4", "B4"),
}
# Two bars of chords alone, then A (8 bars), B (4 bars), A again with a lifted ending.
PROGRESSION = (["C", "C"] + ["C", "G", "Am", "F"] * 2 + ["Am", "F", "C", "G"]
               + ["C", "G", "Am", "F", "Dm", "G", "C", "C"])
# Melody per bar as (beat, note, beats held); None bars rest.
PHRASE_A = [
    [(0, "E5", 1), (1, "G5", 1), (2, "C6", 1.5), (3.5, "B5", 0.5)],
    [(0, "D5", 1), (1, "G5", 1), (2, "B5", 2)],
    [(0, "C5", 1), (1, "E5", 1), (2, "A5", 1.5), (3.5, "G5", 0.5)],
    [(0, "F5", 1), (1, "E5", 0.5), (1.5, "D5", 0.5), (2, "C5", 2)],
    [(0, "E5", 0.5), (0.5, "G5", 0.5), (1, "C6", 1), (2, "D6", 1), (3, "C6", 1)],
    [(0, "B5", 1.5), (1.5, "G5", 0.5), (2, "D5", 2)],
    [(0, "C5", 1), (1, "E5", 1), (2, "A5", 1), (3, "C6", 1)],
    [(0, "A5", 1), (1, "G5", 1), (2, "F5", 2)],
]
PHRASE_B = [
    [(0, "C6", 1), (1, "B5", 0.5), (1.5, "A5", 0.5), (2, "E5", 2)],
    [(0, "F5", 1), (1, "A5", 1), (2, "C6", 2)],
    [(0, "G5", 1), (1, "E5", 1), (2, "C5", 1), (3, "E5", 1)],
    [(0, "D5", 1), (1, "G5", 1), (2, "B5", 1), (3, "D6", 1)],
]
ENDING = [
    [(0, "E5", 1), (1, "G5", 1), (2, "C6", 1.5), (3.5, "B5", 0.5)],
    [(0, "D5", 1), (1, "G5", 1), (2, "B5", 2)],
    [(0, "C5", 1), (1, "E5", 1), (2, "A5", 1.5), (3.5, "C6", 0.5)],
    [(0, "A5", 1), (1, "G5", 1), (2, "F5", 1), (3, "A5", 1)],
    [(0, "F5", 1), (1, "A5", 1), (2, "D6", 2)],
    [(0, "D6", 1), (1, "B5", 1), (2, "G5", 1), (3, "B5", 1)],
    [(0, "C6", 4)],
    None,
]
MELODY = [None, None] + PHRASE_A + PHRASE_B + ENDING


def music(rate, rng):
    track = np.zeros(int(round(rate * BAR * len(PROGRESSION))))
    hat = noise(rate, 0.05, rng, 0.9) * envelope(rate, 0.05, 0.001, 0.012, 0.01)
    snare = noise(rate, 0.16, rng, 0.6) * envelope(rate, 0.16, 0.001, 0.04, 0.02)
    for bar, chord in enumerate(PROGRESSION):
        start = bar * BAR
        _bass(track, rate, start, CHORDS[chord][0])
        _pluck(track, rate, start, CHORDS[chord][1:])
        _drums(track, rate, start, hat, snare, bar >= 2)
        for beat, pitch, held in MELODY[bar] or []:
            lead = note(rate, held * BEAT * 0.95, freq(pitch), "triangle", 0.01, held * BEAT * 0.7, 0.06,
                        harmonics=((2.0, 0.18),))
            place(track, lead, start + beat * BEAT, rate, 0.32, wrap=True)
    return track


def _bass(track, rate, start, root):
    for beat, octave in ((0, 1), (1.5, 1), (2, 2), (3, 1)):
        f = freq(root) * octave
        tone = note(rate, BEAT * 0.9, f, "triangle", 0.005, BEAT * 0.5, 0.04)
        place(track, tone, start + beat * BEAT, rate, 0.4, wrap=True)


def _pluck(track, rate, start, tones):
    pattern = [0, 1, 2, 1, 0, 1, 2, 1]
    for eighth, index in enumerate(pattern):
        pluck = note(rate, BEAT * 0.8, freq(tones[index]), "square", 0.002, 0.12, 0.05)
        place(track, pluck, start + eighth * BEAT / 2, rate, 0.11, wrap=True)


def _drums(track, rate, start, hat, snare, full):
    kick = note(rate, 0.25, 90, "sine", 0.001, 0.06, 0.03)
    for eighth in range(8):
        place(track, hat, start + eighth * BEAT / 2, rate, 0.08 if eighth % 2 else 0.12, wrap=True)
    if not full:
        return
    for beat in (0, 2):
        place(track, kick, start + beat * BEAT, rate, 0.55, wrap=True)
    for beat in (1, 3):
        place(track, snare, start + beat * BEAT, rate, 0.16, wrap=True)
