#pragma once
// The browser build's loop. A page may not block, so the game cannot loop by itself there: the
// browser calls back once per animation frame (vsync), and each call runs one frame of the game.

#include <memory>

#include "app/App.h"

// Starts the run and hands its frames to the browser; returns at once, the run living on after
// main returns. A run that fails to start logs why and is dropped.
void RunInBrowser(std::unique_ptr<App> app);
