// The test programs' main: the game's component types are registered once, as the game's own
// main does, before any test builds or loads a scene.

#include <gtest/gtest.h>

#include "app/Components.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    RegisterComponents();
    return RUN_ALL_TESTS();
}
