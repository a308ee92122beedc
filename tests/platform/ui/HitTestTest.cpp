/*
 * These tests drive buttons, images and canvases with injected touches and check which object a
 * touch lands on. Each gesture goes through the fixture's Down, MoveTo and Up, which run one
 * engine frame apiece, so the event system sees every step separately. Button listeners append
 * names to the shared `pressed` list, so its order is the order in which presses fired. The
 * remaining checks read the event system's current selection and its hit test directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/ui/UiScene.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HitTestTest : public testing::UiScene {};

TEST_F(HitTestTest, APressIsDownAndUpInsideTheSameButton) {
    // At the default size of 200x100 the button spans -100..100 by -50..50, so {50, 20} and {90,
    // 40} are both inside it.
    MakeButton("Play", nullptr, {0, 0});
    Tap({50, 20});
    EXPECT_THAT(pressed, ElementsAre("Play"));
    ASSERT_NE(events.CurrentSelected(), nullptr);
    EXPECT_EQ(events.CurrentSelected()->Name(), "Play");

    Down({0, 0});
    MoveTo({90, 40});  // wandering inside the button keeps the press
    Up({90, 40});
    EXPECT_THAT(pressed, ElementsAre("Play", "Play"));
}

TEST_F(HitTestTest, LeavingTheButtonOrArrivingOnItIsNoPress) {
    MakeButton("A", nullptr, {-300, 0});
    MakeButton("B", nullptr, {300, 0});
    // Three gestures that must not count: from A to B, from empty canvas onto A, and from A to
    // empty canvas above it.
    Down({-300, 0});
    Up({300, 0});
    Down({0, 500});
    Up({-300, 0});
    Down({-300, 0});
    Up({-300, 300});
    EXPECT_THAT(pressed, IsEmpty());
    EXPECT_EQ(events.CurrentSelected(), nullptr);
}

TEST_F(HitTestTest, AnOverlayAboveAButtonSwallowsThePress) {
    MakeButton("Under", nullptr, {0, 0});
    // Covers the whole 1080x1920 canvas and is created after the button, so it is drawn above it.
    Image& overlay = Panel("Overlay", nullptr, {0, 0}, {1080, 1920});
    Tap({0, 0});
    EXPECT_THAT(pressed, IsEmpty());
    EXPECT_EQ(events.HitTest(OnScreen({0, 0})), &overlay.GetObject());

    overlay.raycastTarget = false;  // a decoration lets touches through
    Tap({0, 0});
    EXPECT_THAT(pressed, ElementsAre("Under"));
}

TEST_F(HitTestTest, TheTopmostOfStackedButtonsTakesThePressUnlessItIsSwitchedOff) {
    MakeButton("Bottom", nullptr, {0, 0});
    Button& top = MakeButton("Top", nullptr, {0, 0});
    Tap({0, 0});
    top.GetObject().SetActive(false);
    Tap({0, 0});
    EXPECT_THAT(pressed, ElementsAre("Top", "Bottom"));
}

TEST_F(HitTestTest, ButtonsThatCannotBePressedStillCoverWhatIsBelow) {
    MakeButton("Bottom", nullptr, {0, 0});
    Button& top = MakeButton("Top", nullptr, {0, 0});
    top.interactable = false;
    Tap({0, 0});
    top.interactable = true;
    top.SetEnabled(false);  // its image still catches the touch
    Tap({0, 0});
    EXPECT_THAT(pressed, IsEmpty());
}

TEST_F(HitTestTest, ChildrenDrawAboveParentsAndGetTheirTouches) {
    Button& card = MakeButton("Card", nullptr, {0, 0}, {600, 600});
    MakeButton("Close", &card.GetObject(), {200, 200}, {100, 100});
    // Close spans 150..250 on both axes, so the first tap hits it and the second, at -200, finds
    // only Card.
    Tap({200, 200});
    Tap({-200, -200});
    EXPECT_THAT(pressed, ElementsAre("Close", "Card"));
}

TEST_F(HitTestTest, AGraphicWithoutAButtonPassesThePressToItsButtonAncestor) {
    Button& card = MakeButton("Card", nullptr, {0, 0}, {600, 600});
    Panel("Icon", &card.GetObject(), {0, 0}, {100, 100});
    Tap({0, 0});
    EXPECT_THAT(pressed, ElementsAre("Card"));
    EXPECT_EQ(events.CurrentSelected(), &card.GetObject());
}

TEST_F(HitTestTest, CanvasesWithAHigherSortingOrderAreOnTop) {
    MakeButton("Below", nullptr, {0, 0});
    Object& popupObject = engine.GetScene().CreateObject("Popup");
    Canvas& popup = popupObject.AddComponent<Canvas>();
    // The fixture's canvas keeps its default order, so the same popup is sorted first below it and
    // then above it.
    popup.sortingOrder = -1;
    MakeButton("Above", &popupObject, {0, 0});
    Tap({0, 0});
    popup.sortingOrder = 1;
    Tap({0, 0});
    EXPECT_THAT(pressed, ElementsAre("Below", "Above"));
}

TEST_F(HitTestTest, TheSelectionStaysUntilAnotherButtonIsPressed) {
    MakeButton("A", nullptr, {-300, 0});
    MakeButton("B", nullptr, {300, 0});
    Tap({-300, 0});
    Tap({0, 800});
    EXPECT_EQ(events.CurrentSelected()->Name(), "A");
    Tap({300, 0});
    EXPECT_EQ(events.CurrentSelected()->Name(), "B");
}

TEST_F(HitTestTest, ACanceledTouchPressesNothing) {
    Button& button = MakeButton("Play", nullptr, {0, 0});
    Down({0, 0});
    EXPECT_TRUE(button.IsPressed());
    Input::InjectTouchCancel(0);
    engine.RunFrames(2);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_THAT(pressed, IsEmpty());
}

TEST_F(HitTestTest, TwoFingersPressTwoButtons) {
    MakeButton("Left", nullptr, {-300, 0});
    MakeButton("Right", nullptr, {300, 0});
    // The fingers lift in the opposite order to landing: presses fire on release, so Right comes
    // first.
    Down({-300, 0}, 0);
    Down({300, 0}, 1);
    Up({300, 0}, 1);
    Up({-300, 0}, 0);
    EXPECT_THAT(pressed, ElementsAre("Right", "Left"));
}

}  // namespace
}  // namespace engine
