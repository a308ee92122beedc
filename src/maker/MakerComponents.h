#pragma once
// Registers every component type of maker/ that scene files may name; the program calls it once at
// start-up (app/Components.h), before any scene loads.

void RegisterMakerComponents();
