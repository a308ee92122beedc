#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/GridLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiScene.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A level list: a 600x800 viewport in the middle of the canvas, content anchored to its top with
// a 3-column grid of 180x180 buttons 20 apart, so 30 levels make 10 rows, 1980 units tall. Frames
// are drawn, so the layout is brought up to date every frame as in the game.
class ScrollRectTest : public testing::UiScene {
protected:
    ScrollRectTest() {
        StartDrawing();
        RectTransform& view = Element("Levels", nullptr, {0, 0}, {600, 800});
        view.GetObject().AddComponent<Image>().color = {0, 0, 0, 0.2f};
        scroll = &view.GetObject().AddComponent<ScrollRect>();
        content = &Element("Content", &view.GetObject(), {0, 0}, {0, 0}, {0, 1}, {0.5f, 1});
        content->anchorMax = {1, 1};
        grid = &content->GetObject().AddComponent<GridLayout>();
        grid->cellSize = {180, 180};
        grid->spacing = {20, 20};
        grid->columns = 3;
        scroll->content = content;
    }
    void AddLevels(int count) {
        for (int i = 1; i <= count; ++i)
            MakeButton("Level_" + std::to_string(i), &content->GetObject(), {}, {});
        engine.RunFrames(1);
    }
    FloatRect ContentBounds() { return UiLayout::Locate(content->GetObject())->CanvasBounds(); }
    FloatRect BoundsOf(const std::string& name) {
        return UiLayout::Locate(*engine.GetScene().Find(name))->CanvasBounds();
    }
    void Drag(Vec2 from, Vec2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (static_cast<float>(i) / steps));
        Up(to);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    GridLayout* grid = nullptr;
};

TEST_F(ScrollRectTest, TheGridLaysOutRowsFromTheTopAndSizesTheContent) {
    AddLevels(30);
    EXPECT_FLOAT_EQ(grid->ContentHeight(30), 1980);
    EXPECT_NEAR(ContentBounds().Size().y, 1980, 1e-3);
    const FloatRect first = BoundsOf("Level_1");
    EXPECT_NEAR(first.min.x, -290, 1e-3);  // three columns of 180 + 2 x 20 = 580, centred in 600
    EXPECT_NEAR(first.max.y, 400, 1e-3);   // at the top of the viewport
    const FloatRect fifth = BoundsOf("Level_5");
    EXPECT_NEAR(fifth.min.x, -90, 1e-3);
    EXPECT_NEAR(fifth.max.y, 200, 1e-3);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithTheFingerAndStopsAtTheEnds) {
    AddLevels(30);
    scroll->inertia = false;
    Drag({0, -200}, {0, 100}, 6);  // 300 units up
    EXPECT_NEAR(ContentBounds().max.y, 700, 1e-2);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 300.0f / 1180, 1e-3);

    Drag({0, -380}, {0, 380}, 4);
    Drag({0, -380}, {0, 380}, 4);  // far past the end
    EXPECT_NEAR(ContentBounds().min.y, -400, 1e-2);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);

    Drag({0, 380}, {0, -380}, 4);
    Drag({0, 380}, {0, -380}, 4);
    EXPECT_NEAR(ContentBounds().max.y, 400, 1e-2);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    EXPECT_THAT(pressed, IsEmpty());  // every drag started on a level button: scrolls, not presses
}

TEST_F(ScrollRectTest, TheNormalizedPositionScrollsToAnItem) {
    AddLevels(30);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4);
    EXPECT_NEAR(ContentBounds().min.y, -400 - 0.25f * 1180, 1e-2);
    scroll->SetVerticalNormalizedPosition(2);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 0);  // no horizontal room
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewportStaysAtTheTop) {
    AddLevels(6);
    Drag({0, 0}, {0, 300}, 3);
    EXPECT_NEAR(ContentBounds().max.y, 400, 1e-2);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, ReleasedContentGlidesSlowsDownAndNeverLeavesTheBounds) {
    AddLevels(30);
    Drag({0, -300}, {0, 0}, 3);  // 100 units a frame
    const float released = ContentBounds().max.y;
    EXPECT_GT(scroll->Velocity().y, 0);
    engine.RunFrames(10);
    const float glided = ContentBounds().max.y;
    EXPECT_GT(glided, released);
    EXPECT_LT(scroll->Velocity().y, 6000);
    engine.RunFrames(600);
    EXPECT_EQ(scroll->Velocity(), (Vec2{0, 0}));
    EXPECT_GE(ContentBounds().min.y, -400 - 1e-2);
    EXPECT_LE(ContentBounds().max.y, 400 + 1180 + 1e-2);
}

TEST_F(ScrollRectTest, TappingALevelInsideTheListPressesIt) {
    AddLevels(30);
    Tap(BoundsOf("Level_5").Center());
    Down(BoundsOf("Level_2").Center());
    MoveTo(BoundsOf("Level_2").Center() + Vec2{0, 10});  // under the drag threshold: still a press
    Up(BoundsOf("Level_2").Center() + Vec2{0, 10});
    EXPECT_THAT(pressed, ElementsAre("Level_5", "Level_2"));
}

TEST_F(ScrollRectTest, ButtonsScrolledOutOfTheViewportCannotBePressed) {
    AddLevels(30);
    const Vec2 hiddenLevel = BoundsOf("Level_13").Center();  // row 5: below the viewport's bottom
    ASSERT_LT(hiddenLevel.y, -400);
    Tap(hiddenLevel);
    EXPECT_THAT(pressed, IsEmpty());
}

TEST_F(ScrollRectTest, AHorizontalListScrollsSidewaysOnly) {
    AddLevels(30);
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->inertia = false;
    content->sizeDelta.x = 600;  // twice the viewport's width, starting at its left edge
    content->pivot.x = 0;
    grid->columns = 6;
    engine.RunFrames(1);
    const FloatRect before = ContentBounds();
    EXPECT_NEAR(before.min.x, -300, 1e-2);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 0);
    Drag({200, 0}, {-100, 300}, 4);
    EXPECT_NEAR(ContentBounds().min.x, before.min.x - 300, 1e-2);
    EXPECT_NEAR(ContentBounds().max.y, before.max.y, 1e-2);
    EXPECT_NEAR(scroll->NormalizedPosition().x, 0.5f, 1e-3);
    Drag({200, 0}, {-300, 0}, 4);
    EXPECT_NEAR(ContentBounds().max.x, 300, 1e-2);
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 1);
}

TEST_F(ScrollRectTest, LevelsBeingDestroyedLeaveTheGridAtOnce) {
    AddLevels(6);
    for (int i = 1; i <= 3; ++i)
        engine.GetScene().Destroy(*engine.GetScene().Find("Level_" + std::to_string(i)));
    std::vector<UiNode> layoutPass;
    UiLayout::Build(*canvas, layoutPass);  // before the end of the frame, while they still exist
    EXPECT_NEAR(BoundsOf("Level_4").max.y, 400, 1e-3);
    EXPECT_NEAR(ContentBounds().Size().y, 180, 1e-3);
}

}  // namespace
}  // namespace engine
