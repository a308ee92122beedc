"""Checks of the game's authored content, shared by tools/check_content.py and the generators."""
