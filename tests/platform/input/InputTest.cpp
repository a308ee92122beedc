/*
 * Feeds scripted touch and back-key events to the engine and checks what game code reads through
 * the static Input calls. Injected events show only once a frame has run, so each test injects,
 * runs a frame, then reads. The drag and tap tests hand Check a table of steps with the touches
 * expected after each. The others run frames by hand, to look at finger ids, bad indexes, the back
 * key or a component's Update hook.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace engine {
namespace {

// Frames of an engine whose input comes only from injected events.
class InputTest : public ::testing::Test {
protected:
    // The body runs after both members are built, so input_ is ready here although it is declared
    // last.
    InputTest() { engine_.AddSystem(input_); }
    void Frame() { engine_.RunFrames(1); }

    Engine engine_;
    InputSystem input_{false};
};

struct Expected {
    TouchPhase phase;
    Vec2 position;
    // Movement since the position the previous frame reported, zero for a new touch.
    Vec2 delta;
};

struct Step {
    std::function<void()> inject;
    // In GetTouch order; an empty list demands that no touch is reported.
    std::vector<Expected> touches;  // what the frame after the injection sees
};

// Plays the steps against one running engine, so each step starts from the touches the previous
// one left. The frame comes in as a callback because a free function cannot reach the fixture's
// protected Frame.
void Check(const std::vector<Step>& steps, const std::function<void()>& frame) {
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        steps[i].inject();
        frame();
        // A wrong count leaves Check at once: the loop below would otherwise ask for touches that
        // are not there, and GetTouch throws on those.
        ASSERT_EQ(Input::TouchCount(), static_cast<int>(steps[i].touches.size()));
        for (size_t t = 0; t < steps[i].touches.size(); ++t) {
            const Touch touch = Input::GetTouch(static_cast<int>(t));
            EXPECT_EQ(touch.phase, steps[i].touches[t].phase);
            EXPECT_EQ(touch.position, steps[i].touches[t].position);
            EXPECT_EQ(touch.deltaPosition, steps[i].touches[t].delta);
        }
    }
}

TEST_F(InputTest, ADragGoesThroughEveryPhaseWithPerFrameDeltas) {
    Check({{[] {
                Input::InjectTouchDown(0, {100, 200});
            },
            {{TouchPhase::Began, {100, 200}, {0, 0}}}},
           {[] {}, {{TouchPhase::Stationary, {100, 200}, {0, 0}}}},
           {[] {
                Input::InjectTouchMove(0, {130, 190});
            },
            {{TouchPhase::Moved, {130, 190}, {30, -10}}}},
           {[] {
                // Two moves in one frame merge into one: from the last reported (130, 190) to
                // (150, 195) gives a delta of (20, 5).
                Input::InjectTouchMove(0, {140, 190});
                Input::InjectTouchMove(0, {150, 195});
            },
            {{TouchPhase::Moved, {150, 195}, {20, 5}}}},
           {[] {
                // The finger wanders off and returns within the frame. Only the net movement
                // counts, so the phase is Stationary.
                Input::InjectTouchMove(0, {170, 100});
                Input::InjectTouchMove(0, {150, 195});
            },
            {{TouchPhase::Stationary, {150, 195}, {0, 0}}}},
           {[] {
                // The lift brings its own position, and the last 10 units still reach the delta of
                // the Ended frame.
                Input::InjectTouchUp(0, {160, 195});
            },
            {{TouchPhase::Ended, {160, 195}, {10, 0}}}},
           {[] {}, {}}},
          [this] { Frame(); });
}

TEST_F(InputTest, ATapWithinOneFrameIsSeenBeganThenEnded) {
    Check({{[] {
                // Both events arrive before one frame, yet the lift is held for the next, so code
                // that polls once a frame cannot miss the tap.
                Input::InjectTouchDown(0, {50, 60});
                Input::InjectTouchUp(0, {50, 60});
            },
            {{TouchPhase::Began, {50, 60}, {0, 0}}}},
           {[] {}, {{TouchPhase::Ended, {50, 60}, {0, 0}}}},
           {[] {}, {}}},
          [this] { Frame(); });
}

TEST_F(InputTest, APressAfterALiftInTheSameFrameWaitsForTheNextFrame) {
    Check({{[] {
                Input::InjectTouchDown(0, {10, 10});
            },
            {{TouchPhase::Began, {10, 10}, {0, 0}}}},
           {[] {
                // One frame's events spread over three: the lift ends the old touch, the new press
                // waits for the next frame, and its move for the one after, with delta 310 - 300 =
                // 10.
                Input::InjectTouchUp(0, {10, 10});
                Input::InjectTouchDown(0, {300, 400});
                Input::InjectTouchMove(0, {310, 400});
            },
            {{TouchPhase::Ended, {10, 10}, {0, 0}}}},
           {[] {}, {{TouchPhase::Began, {300, 400}, {0, 0}}}},
           {[] {}, {{TouchPhase::Moved, {310, 400}, {10, 0}}}},
           {[] {}, {{TouchPhase::Stationary, {310, 400}, {0, 0}}}}},
          [this] { Frame(); });
}

// A mouse drag's first motion often arrives in the frame of its press; the paddle follows deltas,
// so that motion must reach the next frame's delta rather than vanish into the Began position.
TEST_F(InputTest, AMoveInTheFrameOfThePressCountsInTheNextFramesDelta) {
    Check({{[] {
                Input::InjectTouchDown(0, {100, 200});
                Input::InjectTouchMove(0, {120, 200});
                Input::InjectTouchMove(0, {135, 205});
            },
            {{TouchPhase::Began, {100, 200}, {0, 0}}}},
           {[] {
                // The delta is measured from the press at (100, 200), not from the held move to
                // (135, 205), hence (40, 5).
                Input::InjectTouchMove(0, {140, 205});
            },
            {{TouchPhase::Moved, {140, 205}, {40, 5}}}},
           {[] {
                // Lifting where the last move ended gives a zero delta, so the carried motion is
                // not counted twice.
                Input::InjectTouchUp(0, {140, 205});
            },
            {{TouchPhase::Ended, {140, 205}, {0, 0}}}}},
          [this] { Frame(); });
}

TEST_F(InputTest, FingersKeepTheirOrderAndIdsAndCancelEndsATouch) {
    // Touches are listed in the order of their presses, not by id: finger 3 takes index 0 and
    // finger 1 index 1.
    Input::InjectTouchDown(3, {1, 1});
    Input::InjectTouchDown(1, {2, 2});
    Frame();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // The canceled touch keeps index 0 for one more frame, so finger 1 moves down to index 0 only
    // in the frame after.
    Input::InjectTouchCancel(3);
    Input::InjectTouchMove(1, {5, 2});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

TEST_F(InputTest, StrayEventsForFingersThatAreNotDownAreIgnored) {
    // Finger 7 was never pressed, so none of these may create a touch.
    Input::InjectTouchMove(7, {1, 1});
    Input::InjectTouchUp(7, {1, 1});
    Input::InjectTouchCancel(7);
    Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, TheBackKeyIsDownForExactlyOneFrame) {
    Frame();
    EXPECT_FALSE(Input::BackKeyDown());
    Input::InjectBackKey();
    EXPECT_FALSE(Input::BackKeyDown());  // not before the frame starts
    Frame();
    EXPECT_TRUE(Input::BackKeyDown());
    Frame();
    EXPECT_FALSE(Input::BackKeyDown());
}

TEST_F(InputTest, UpdateHooksSeeTheFramesInput) {
    struct Reader : Component {
        std::vector<TouchPhase> seen;
        void Update() override {
            // The count check matters in the fourth frame, when the touch is gone and GetTouch(0)
            // would throw.
            if (Input::TouchCount() > 0) seen.push_back(Input::GetTouch(0).phase);
        }
    };
    Reader& reader = engine_.GetScene().CreateObject("reader").AddComponent<Reader>();
    Input::InjectTouchDown(0, {1, 1});
    Frame();
    Input::InjectTouchMove(0, {2, 1});
    Frame();
    Input::InjectTouchUp(0, {2, 1});
    Frame();
    Frame();
    EXPECT_EQ(reader.seen,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
}

}  // namespace
}  // namespace engine
