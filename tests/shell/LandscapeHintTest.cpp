// The "turn your phone" hint: over every scene while the screen is wider than tall, taking the taps
// meant for the pages behind it, and gone again once the screen is upright.

#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"
#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

class LandscapeHintTest : public ShellLoaderTest {
protected:
    LandscapeHintTest() { engine.AddSystem(events); }
    ~LandscapeHintTest() override {
        engine.RemoveSystem(events);
        engine::Screen::SetSize(540, 960);
    }
    bool HitsTheHint(float x, float y) {
        for (engine::Object* hit = events.HitTest({x, y}); hit;
             hit = hit->GetTransform().Parent() ? &hit->GetTransform().Parent()->GetObject() : nullptr) {
            if (hit->Name() == "TurnPhoneHint") return true;
        }
        return false;
    }

    engine::EventSystem events;
};

TEST_F(LandscapeHintTest, CoversEverySceneWhileTheScreenIsWiderThanTall) {
    LoadLoader();
    engine.RunFrames(1);
    engine::Object* hint = engine.GetScene().FindByPath("AdManager/OrientationCanvas/TurnPhoneHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->ActiveInHierarchy()) << "an upright screen plays";

    engine::Screen::SetSize(844, 390);  // the phone turned
    engine.RunFrames(1);
    EXPECT_TRUE(hint->ActiveInHierarchy());
    const auto* label = engine.GetScene()
                            .FindByPath("AdManager/OrientationCanvas/TurnPhoneHint/Label")
                            ->GetComponent<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "turn your phone");
    EXPECT_TRUE(HitsTheHint(422, 195)) << "a tap in the middle lands on the hint";
    EXPECT_TRUE(HitsTheHint(5, 5)) << "and so does one in a corner, where the loading page was";

    RunUntil(2.5);  // the game scene has replaced the loader's
    EXPECT_TRUE(hint->ActiveInHierarchy()) << "the hint lasts over the next scene";

    engine::Screen::SetSize(390, 844);
    engine.RunFrames(1);
    EXPECT_FALSE(hint->ActiveInHierarchy());
    EXPECT_FALSE(HitsTheHint(195, 422));
}

}  // namespace
}  // namespace shell_tests
