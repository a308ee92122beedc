"""Sprite painters by name: each takes a sprite's entry from tools/sprites/sprites.json and returns an RGBA
image."""
from sprites.painters import glyphs, pickups, play, rewards, scenery, ui, wheel

PAINTERS = {}
for module in (play, rewards, ui, glyphs, pickups, wheel, scenery):
    PAINTERS.update(module.PAINTERS)
