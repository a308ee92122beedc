// The arrow under a scrolling list shows while more of the list lies below the view.

#include <gtest/gtest.h>

#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiScene.h"
#include "ui/ScrollHint.h"

namespace _0_Quarrion::Scripts {
namespace {

// A 600x800 view over content anchored to its top; the arrow is a sibling of the view.
class ScrollHintTest : public engine::testing::UiScene {
protected:
    ScrollHintTest() {
        StartDrawing();
        engine::RectTransform& view = Element("View", nullptr, {0, 0}, {600, 800});
        view.GetObject().AddComponent<engine::Image>();
        scroll = &view.GetObject().AddComponent<engine::ScrollRect>();
        content = &Element("Content", &view.GetObject(), {0, 0}, {0, 0}, {0, 1}, {0.5f, 1});
        content->anchorMax = {1, 1};
        scroll->content = content;
        arrow = &Element("Arrow", nullptr, {0, -380}, {60, 60}).GetObject();
        ScrollHint& hint = view.GetObject().AddComponent<ScrollHint>();
        hint.scroll = scroll;
        hint.hint = arrow;
    }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::Object* arrow = nullptr;
};

TEST_F(ScrollHintTest, ShowsWhileTheListGoesOnBelowTheViewAndHidesAtItsEnd) {
    content->sizeDelta.y = 2000;
    engine.RunFrames(2);
    EXPECT_TRUE(arrow->ActiveSelf());
    scroll->SetVerticalNormalizedPosition(0.5f);
    engine.RunFrames(2);
    EXPECT_TRUE(arrow->ActiveSelf());
    scroll->SetVerticalNormalizedPosition(0);
    engine.RunFrames(2);
    EXPECT_FALSE(arrow->ActiveSelf()) << "scrolled to the end";
    scroll->SetVerticalNormalizedPosition(1);
    engine.RunFrames(2);
    EXPECT_TRUE(arrow->ActiveSelf()) << "back at the top";
}

TEST_F(ScrollHintTest, AListThatFitsShowsNoArrow) {
    content->sizeDelta.y = 500;
    engine.RunFrames(2);
    EXPECT_FALSE(arrow->ActiveSelf());
}

}  // namespace
}  // namespace _0_Quarrion::Scripts
