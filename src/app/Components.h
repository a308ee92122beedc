#pragma once
// Every component type the game's scenes may name, registered folder by folder: the engine's
// first, then the game's. main() calls it before the first scene loads; test, benchmark and fuzz
// programs call it before they build scenes.

// Registers them all on the first call; later calls do nothing.
void RegisterComponents();
