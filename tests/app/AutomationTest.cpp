// Automation's presses by name reach the buttons a canvas shows, as a finger does.

#include <gtest/gtest.h>

#include "app/Automation.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiScene.h"

namespace {

using engine::testing::UiScene;

class AutomationPress : public UiScene {};

// A button of that name in the world, outside every canvas, is nothing a finger can press; the
// press waits for the one a canvas shows and presses it once it is switched on.
TEST_F(AutomationPress, APressWhenShownWaitsForTheButtonOnACanvas) {
    engine::Object& world = engine.GetScene().CreateObject("PlayBtn");
    world.AddComponent<engine::Button>().AddListener([this] { pressed.push_back("world"); });
    engine::Button& shown = MakeButton("PlayBtn", nullptr, {0, 0});
    shown.GetObject().SetActive(false);
    Automation automation;
    automation.AddPressWhenShown("PlayBtn");
    for (int frame = 0; frame < 3; ++frame) {
        engine.RunFrames(1);
        automation.Tick(engine.GetScene(), frame / 60.0);
    }
    EXPECT_TRUE(pressed.empty());
    shown.GetObject().SetActive(true);
    for (int frame = 3; frame < 6; ++frame) {
        engine.RunFrames(1);
        automation.Tick(engine.GetScene(), frame / 60.0);
    }
    EXPECT_EQ(pressed, std::vector<std::string>{"PlayBtn"}) << "pressed once, on the canvas";
}

}  // namespace
