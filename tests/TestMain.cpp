// The test programs' main: the game's component types are registered once, as the game's own
// main does, before any test builds or loads a scene.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Components.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // No test reaches for a real screen or sound card, however it is started (ctest passes only
    // the first variable of the list the tests' properties name).
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RegisterComponents();
    return RUN_ALL_TESTS();
}
