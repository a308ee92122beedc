/*
 * Pushes SDL events into SDL's queue, runs engine frames and checks what Input and the scene's
 * components then report. The input system reads the queue during a frame, so a test pushes first,
 * runs a frame and looks afterwards. Touch state carries over from frame to frame, which makes the
 * order of pushes and frames part of each test. Positions go in from the top left and come out
 * from the bottom left.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

// SDL events pushed into SDL's own queue, read back by the input system as a running game would.
class InputSystemTest : public ::testing::Test {
protected:
    InputSystemTest() {
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The size sets the expected numbers: a window y of 160 becomes 960 - 160 = 800, and
        // finger fractions are multiplied by 540 and 960.
        Screen::SetSize(540, 960);
        engine_.AddSystem(input_);
    }
    ~InputSystemTest() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            // Set on each motion, whether or not a press came before. The motion at 5, 5 in the
            // first test shows that this state alone starts no touch.
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        SDL_PushEvent(&e);
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, measured from the top
    // left, not as pixels.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void Key(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        SDL_PushEvent(&e);
    }

    Engine engine_;
    InputSystem input_;
};

TEST_F(InputSystemTest, TheLeftMouseButtonIsTouchZeroInBottomLeftPixels) {
    Mouse(SDL_MOUSEMOTION, 5, 5);  // no button held: not a touch
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 160);
    engine_.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 800}));
    Mouse(SDL_MOUSEMOTION, 130, 150);
    engine_.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The mouse went from y 160 to 150 in the window, which is 800 to 810 from the bottom, so
    // moving up gives a positive 10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{30, 10}));
    Mouse(SDL_MOUSEBUTTONDOWN, 130, 150, SDL_BUTTON_RIGHT);  // other buttons are no touches
    // This releases the left button, the default. The right press before it must neither add a
    // touch nor disturb the one that is ending.
    Mouse(SDL_MOUSEBUTTONUP, 130, 150);
    engine_.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

// The mouse's first motion after a press, read in the press's frame, moves the paddle the frame after.
TEST_F(InputSystemTest, AMouseDragKeepsItsFirstMotion) {
    // Press and motion fall in the same frame. The touch begins at the press position, and the
    // move of 112 - 100 = 12 pixels is kept for the next frame; merged into the first, it would be
    // lost to code that reads only deltas.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 160);
    Mouse(SDL_MOUSEMOTION, 112, 160);
    engine_.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{100, 800}));
    engine_.RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 12, 1e-3);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition.y, 0);
}

TEST_F(InputSystemTest, FingersGetSmallIdsAndScreenPixels) {
    Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f);
    Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f);
    engine_.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // 0.25 * 540 is 135 and (1 - 0.25) * 960 is 720. The second finger, at the window's bottom
    // edge, gets y 0.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{135, 720}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{270, 0}));
    Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f);
    // The lifted finger is reported as ended in this frame, and its id is free for the finger that
    // follows.
    engine_.RunFrames(1);
    Finger(SDL_FINGERDOWN, 77, 0.1f, 0.1f);  // takes the freed id 0
    engine_.RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    // The finger that stayed down moves to index 0 but keeps id 1, while the new one is at index 1
    // with id 0. An index is therefore no substitute for the id when following a finger.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(InputSystemTest, EscapeAndAndroidBackAreTheBackKey) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        Key(key);
        engine_.RunFrames(1);
        EXPECT_TRUE(Input::BackKeyDown()) << key;
        // No new key event comes in, so the key must read as down for one frame only.
        engine_.RunFrames(1);
        EXPECT_FALSE(Input::BackKeyDown()) << key;
    }
    Key(SDLK_SPACE);
    engine_.RunFrames(1);
    EXPECT_FALSE(Input::BackKeyDown());
}

TEST_F(InputSystemTest, QuitRequestsAreKeptForTheLoop) {
    engine_.RunFrames(1);
    EXPECT_FALSE(input_.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine_.RunFrames(1);
    EXPECT_TRUE(input_.QuitRequested());
}

// Records what the live components are told about focus and the background.
class FocusRecorder : public Component {
public:
    std::vector<std::string> heard;
    void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus ? "focus" : "no focus"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "background" : "foreground"); }
};

// Needs a touch already under way before the window loses focus, and one component on an inactive
// object to show that it hears nothing.
TEST_F(InputSystemTest, FocusAndBackgroundReachEveryLiveComponentAndCancelTheTouches) {
    FocusRecorder& live = engine_.GetScene().CreateObject("Live").AddComponent<FocusRecorder>();
    Object& off = engine_.GetScene().CreateObject("Off");
    FocusRecorder& switchedOff = off.AddComponent<FocusRecorder>();
    off.SetActive(false);
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    engine_.RunFrames(1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    // SDL copies the event into its queue, so the same variable can be changed and pushed again.
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    SDL_Event app{};
    app.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_PushEvent(&app);
    app.type = SDL_APP_DIDENTERFOREGROUND;
    SDL_PushEvent(&app);
    engine_.RunFrames(1);
    // All four events are read in one frame and must be heard in the order they were pushed.
    EXPECT_EQ(live.heard, (std::vector<std::string>{"no focus", "focus", "background", "foreground"}));
    EXPECT_TRUE(switchedOff.heard.empty());
    ASSERT_EQ(Input::TouchCount(), 1);
    // The button was never released, so the touch can end only by being cancelled. It is still
    // listed for this frame so that its reader can let go.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

// A hidden browser tab (or a minimised window) is the app in the background until it shows again;
// the first "shown" of a new window says nothing.
TEST_F(InputSystemTest, AHiddenWindowIsTheAppInTheBackground) {
    FocusRecorder& live = engine_.GetScene().CreateObject("Live").AddComponent<FocusRecorder>();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // Five events, two calls: just the change to hidden and the change back are passed on. A
    // repeated event that leaves the state as it was must stay silent, or components would be told
    // of the background twice.
    for (Uint8 event : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_HIDDEN,
                        SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_SHOWN}) {
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    engine_.RunFrames(1);
    EXPECT_EQ(live.heard, (std::vector<std::string>{"background", "foreground"}));
}

}  // namespace
}  // namespace engine
