/*
 * Checks tweens of position and scale by running a real engine for exact numbers of frames and
 * comparing the transform after each stretch. The static Tween calls need a TweenSystem added to
 * an engine; the fixture does that, and the last test leaves it out to see the error. Values in
 * mid-flight are compared within a tolerance, many landed ones exactly. Beyond the curves, the
 * tests pin down the rules for delays, replacement, callbacks, pausing, killing and destroyed
 * objects.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

namespace engine {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The manual clock runs 60 frames a second, so 30 frames are 0.5 s.
class TweenTest : public ::testing::Test {
protected:
    // The system has to be added before a test starts its first tween, since Tween::MoveTo throws
    // std::logic_error without one.
    TweenTest() { engine.AddSystem(tweens); }
    // The time scale is static and would leak into the next test. Resetting it here also covers a
    // test that ends early on a failed ASSERT.
    ~TweenTest() override { Time::SetTimeScale(1.0f); }

    Transform& Make(const char* name, Vec3 localPosition = {}, Transform* parent = nullptr) {
        Transform& t = engine.GetScene().CreateObject(name, parent).GetTransform();
        t.SetLocalPosition(localPosition);
        return t;
    }

    TweenSystem tweens;  // declared first: it outlives the engine it is added to
    Engine engine;
};

// One tween per row, read at sample frames; the row's last sample is its end, checked exactly.
struct Timeline {
    const char* what;
    // Runs at frame 0, before the clock moves, and may prepare the object before it starts the
    // tween.
    std::function<void(Transform&)> start;
    // A member pointer lets one loop check Position for some rows and LocalScale for others.
    Vec3 (Transform::*read)() const;
    std::vector<std::pair<int, Vec3>> samples;  // frame since the start, expected value
};

// Expected scale of a 60-frame out-back tween from (1, 1, 1) to (3, 3, 1). When the eased weight w
// passes 1, x and y pass 3; z stays 1 because both ends are 1.
Vec3 OutBackScale(int frame) {
    float w = Evaluate(Ease::OutBack, frame / 60.0f);
    return {1 + 2 * w, 1 + 2 * w, 1};
}

TEST_F(TweenTest, EachKindOfTweenFollowsItsTimelineAndLandsExactly) {
    const Vec3 odd{0.1f, 0.7f, 0.3f};  // values that no lerp lands on by luck
    const std::vector<Timeline> rows = {
        {"move to a world position",
         [&](Transform& t) { Tween::MoveTo(t, odd, 0.5f); },
         &Transform::Position,
         {{15, odd * 0.5f}, {29, odd * (29 / 30.0f)}, {30, odd}}},
        {"out-back scale, past its target near the end",
         [](Transform& t) {
             Tween::ScaleTo(t, {3, 3, 1}, 1.0f).SetEase(Ease::OutBack);
         },
         &Transform::LocalScale,
         {{15, OutBackScale(15)}, {45, OutBackScale(45)}, {54, OutBackScale(54)}, {60, {3, 3, 1}}}},
        {"delay holds the start",
         [](Transform& t) {
             // The delay takes 15 frames and the move 30, so frame 30 is halfway (4 of 8) and
             // frame 45 is the end.
             Tween::MoveTo(t, {8, 0, 0}, 0.5f).SetDelay(0.25f);
         },
         &Transform::Position,
         {{0, {0, 0, 0}}, {14, {0, 0, 0}}, {30, {4, 0, 0}}, {45, {8, 0, 0}}}},
        {"scale from jumps at once and grows back",
         [](Transform& t) {
             t.SetLocalScale({2, 2, 1});
             // The tween grows back to the scale the object has at this call, so (2, 2, 1) must be
             // set first. Halfway, at frame 15, x is 1.
             Tween::ScaleFrom(t, {0, 0, 1}, 0.5f);
         },
         &Transform::LocalScale,
         {{0, {0, 0, 1}}, {15, {1, 1, 1}}, {30, {2, 2, 1}}}},
        {"delayed scale from keeps zero size until its delay ends",
         [](Transform& t) {
             // The start scale applies at the call, not when the 30-frame delay ends; otherwise
             // the object would show at full size while it waits.
             Tween::ScaleFrom(t, {0, 0, 1}, 0.25f).SetDelay(0.5f);
         },
         &Transform::LocalScale,
         {{0, {0, 0, 1}}, {29, {0, 0, 1}}, {45, {1, 1, 1}}}},
        {"zero duration lands on the first frame",
         [](Transform& t) {
             Tween::ScaleTo(t, {0, 0, 0}, 0.0f);
         },
         &Transform::LocalScale,
         {{1, {0, 0, 0}}}},
    };
    for (const Timeline& row : rows) {
        SCOPED_TRACE(row.what);
        Transform& t = Make("img");
        row.start(t);
        int frame = 0;
        for (const auto& [at, expected] : row.samples) {
            // Sample frames count from the start, so only the difference is run. This needs them
            // in ascending order; a first sample at 0 runs no frames and reads what the call
            // itself did.
            engine.RunFrames(at - frame);
            frame = at;
            ExpectNear((t.*row.read)(), expected);
        }
        // The loop has already compared this value within a tolerance. The exact comparison fails
        // if the tween stops at a rounded result of its interpolation instead of the end value.
        EXPECT_EQ((t.*row.read)(), row.samples.back().second);
        EXPECT_FALSE(Tween::IsTweening(t.GetObject()));
    }
    // Keeps the out-back row meaningful: without an overshoot at frame 54 the row would still
    // pass, but would no longer test values beyond the target.
    EXPECT_GT(OutBackScale(54).x, 3.0f);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, WorldMoveUnderAParentSetsTheMatchingLocalPosition) {
    Transform& parent = Make("content", {100, 0, 0});
    Transform& child = Make("img", {0, 0, 0}, &parent);
    // The target is in world space. With the parent at x = 100, world (110, 50) has to become
    // local (10, 50).
    Tween::MoveTo(child, {110, 50, 0}, 0.5f);
    engine.RunFrames(30);
    ExpectNear(child.LocalPosition(), {10, 50, 0});

    Tween::LocalMoveTo(child, {0, 1000, 0}, 0.5f).SetEase(Ease::Spring);
    engine.RunFrames(30);
    EXPECT_EQ(child.LocalPosition(), Vec3(0, 1000, 0));
    ExpectNear(child.Position(), {100, 1000, 0});
}

TEST_F(TweenTest, LocalMoveByCountsFromWhereTheObjectIsWhenItBegins) {
    Transform& t = Make("levels", {0, 5, 0});
    Tween::LocalMoveBy(t, {0, 10, 0}, 0.5f).SetDelay(0.5f);
    engine.RunFrames(10);
    t.SetLocalPosition({0, 100, 0});  // moved while the tween still waits
    // The first 20 frames use up the 30-frame delay and the next 15 are half the move: 100 + 5 =
    // 105. A start position taken at the call would give 5 + 5 = 10 instead.
    engine.RunFrames(20 + 15);
    ExpectNear(t.LocalPosition(), {0, 105, 0});
    engine.RunFrames(15);
    EXPECT_EQ(t.LocalPosition(), Vec3(0, 110, 0));
}

TEST_F(TweenTest, CompletionRunsOnceWithTheEndValueAlreadySet) {
    Transform& t = Make("coin");
    int calls = 0;
    Vec3 seen{};
    Tween::MoveTo(t, {3, 4, 0}, 0.5f).OnComplete([&] {
        ++calls;
        seen = t.Position();
    });
    // Runs 90 frames past the end, so a callback that fired again would be counted.
    engine.RunFrames(120);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, Vec3(3, 4, 0));
}

TEST_F(TweenTest, NewTweenOfTheSamePropertyReplacesTheRunningOneWithoutItsCallback) {
    Transform& t = Make("levels");
    int firstDone = 0;
    int secondDone = 0;
    Tween::LocalMoveBy(t, {0, 10, 0}, 1.0f).OnComplete([&] { ++firstDone; });
    engine.RunFrames(30);
    ExpectNear(t.LocalPosition(), {0, 5, 0});
    // Begins at y = 5, where the first tween was caught, and so ends at 5 + 10 = 15. The 120
    // frames that follow also pass the first tween's planned end, which shows that its callback
    // was dropped and not just late.
    Tween::LocalMoveBy(t, {0, 10, 0}, 0.5f).OnComplete([&] { ++secondDone; });
    engine.RunFrames(120);
    ExpectNear(t.LocalPosition(), {0, 15, 0});
    EXPECT_EQ(firstDone, 0);
    EXPECT_EQ(secondDone, 1);
}

// A button squash: the spring-back waits for its delay, so it takes over only then.
TEST_F(TweenTest, DelayedTweenReplacesTheRunningOneWhenItBegins) {
    Transform& t = Make("button");
    int firstDone = 0;
    Tween::ScaleTo(t, {2, 2, 2}, 1.0f).OnComplete([&] { ++firstDone; });
    Tween::ScaleTo(t, {3, 3, 3}, 0.5f).SetDelay(0.25f);
    // The first runs alone for 14 frames; on the 15th the second begins from where it left off.
    const float handOver = 1.0f + 14.0f / 60.0f;
    engine.RunFrames(15);
    // About 1.233. The second tween has made no progress on its first frame, so the scale is still
    // that of frame 14.
    ExpectNear(t.LocalScale(), Vec3(1, 1, 1) * handOver);
    engine.RunFrames(15);
    // Half of the second tween's 30 frames have run, so the scale is midway between 1.233 and 3,
    // about 2.117.
    ExpectNear(t.LocalScale(), Vec3(1, 1, 1) * ((handOver + 3.0f) / 2.0f));
    engine.RunFrames(60);
    EXPECT_EQ(t.LocalScale(), Vec3(3, 3, 3));
    EXPECT_EQ(firstDone, 0);
}

// A popup that opens again while it still grows in (its content changed under the player's
// finger) grows back to its full size, not to the part-grown size it was caught at.
TEST_F(TweenTest, ScaleFromCaughtMidGrowthReturnsToTheSizeTheFirstWasGrowingTo) {
    Transform& t = Make("panel");
    t.SetLocalScale({2, 2, 1});
    int firstDone = 0;
    Tween::ScaleFrom(t, {0, 0, 1}, 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++firstDone; });
    engine.RunFrames(6);
    // Makes sure the growth is caught well short of 2. Were it already at full size, returning to
    // the caught size and returning to the resting size would look the same.
    ASSERT_LT(t.LocalScale().x, 1.8f);
    Tween::ScaleFrom(t, {0, 0, 1}, 0.5f).SetEase(Ease::OutBack);
    engine.RunFrames(6);
    ASSERT_LT(t.LocalScale().x, 1.8f);
    Tween::ScaleFrom(t, {0.5f, 0.5f, 1}, 0.25f);  // and a third time, caught in the second
    engine.RunFrames(15);
    EXPECT_EQ(t.LocalScale(), Vec3(2, 2, 1));
    EXPECT_EQ(firstDone, 0);

    // A scale tween of another kind is no growth back to a resting size: the present one holds.
    Tween::ScaleTo(t, {1, 1, 1}, 0.5f);
    engine.RunFrames(15);
    // The shrink from 2 to 1 is halfway, at 1.5, and that becomes the size this tween grows back
    // to.
    Tween::ScaleFrom(t, {0, 0, 1}, 0.5f);
    engine.RunFrames(30);
    EXPECT_EQ(t.LocalScale(), Vec3(1.5f, 1.5f, 1));
}

// Replacement goes by property as well as by object, so starting the scale tween must not drop the
// move or its callback.
TEST_F(TweenTest, MoveAndScaleOfOneObjectRunSideBySide) {
    Transform& t = Make("img");
    int done = 0;
    Tween::MoveTo(t, {5, 5, 0}, 1.0f).OnComplete([&] { ++done; });
    Tween::ScaleTo(t, {0, 0, 0}, 1.0f).OnComplete([&] { ++done; });
    engine.RunFrames(60);
    EXPECT_EQ(t.Position(), Vec3(5, 5, 0));
    EXPECT_EQ(t.LocalScale(), Vec3(0, 0, 0));
    EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, GameTimeTweensStandStillWhilePausedAndRealTimeOnesGoOn) {
    Transform& game = Make("game");
    Transform& menu = Make("pauseMenu");
    Tween::MoveTo(game, {10, 0, 0}, 0.5f);
    Tween::MoveTo(menu, {10, 0, 0}, 0.5f).SetRealTime();
    Time::SetTimeScale(0.0f);
    engine.RunFrames(30);
    EXPECT_EQ(game.Position(), Vec3(0, 0, 0));
    EXPECT_EQ(menu.Position(), Vec3(10, 0, 0));

    Time::SetTimeScale(1.0f);
    // Half of the 30-frame move gives 5 of 10. If the paused frames had counted, the object would
    // already stand at 10.
    engine.RunFrames(15);
    ExpectNear(game.Position(), {5, 0, 0});
}

TEST_F(TweenTest, DestroyedObjectStopsItsTweensQuietly) {
    Transform& parent = Make("page");
    Transform& child = Make("panel", {}, &parent);
    int calls = 0;
    Tween::MoveTo(parent, {1, 0, 0}, 0.5f).OnComplete([&] { ++calls; });
    Tween::ScaleTo(child, {2, 2, 2}, 0.5f).OnComplete([&] { ++calls; });
    engine.RunFrames(10);
    // Only the parent is destroyed by name, but the child goes with it, so the child's scale tween
    // has to end too, also without its callback.
    engine.GetScene().Destroy(parent.GetObject());
    engine.RunFrames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenTest, KillStopsEveryTweenOfTheObjectWhereItIs) {
    Transform& t = Make("popup");
    Transform& other = Make("other");
    int calls = 0;
    Tween::MoveTo(t, {10, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    Tween::ScaleTo(t, {2, 2, 2}, 1.0f).SetDelay(0.5f).OnComplete([&] { ++calls; });
    TweenHandle others = Tween::MoveTo(other, {10, 0, 0}, 1.0f);
    // The move is at 5 of 10, and the scale tween's 30-frame delay has only just run out, so its
    // scale is still 1. Kill therefore meets one tween in mid-flight and one with no progress yet.
    engine.RunFrames(30);
    Tween::Kill(t.GetObject());
    EXPECT_FALSE(Tween::IsTweening(t.GetObject()));
    engine.RunFrames(60);
    ExpectNear(t.Position(), {5, 0, 0});
    EXPECT_EQ(t.LocalScale(), Vec3(1, 1, 1));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(other.Position(), Vec3(10, 0, 0));
    EXPECT_FALSE(others.IsActive());
}

TEST_F(TweenTest, HandleKillsItsOwnTweenOnly) {
    Transform& t = Make("img");
    TweenHandle move = Tween::MoveTo(t, {10, 0, 0}, 1.0f);
    Tween::ScaleTo(t, {2, 2, 2}, 1.0f);
    EXPECT_TRUE(move.IsActive());
    move.Kill();
    EXPECT_FALSE(move.IsActive());
    move.SetEase(Ease::OutBounce).SetDelay(1.0f);  // setters on an ended tween do nothing
    engine.RunFrames(60);
    EXPECT_EQ(t.Position(), Vec3(0, 0, 0));
    EXPECT_EQ(t.LocalScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTest, CompletionCallbackMayChainTheNextTween) {
    Transform& t = Make("img");
    bool chainedDone = false;
    Tween::MoveTo(t, {1, 0, 0}, 0.5f).OnComplete([&] {
        // Starts a tween from inside the completion of another on the same property. It must not
        // be taken for a replacement of the finished one, nor be lost when that one is removed.
        Tween::MoveTo(t, {1, 1, 0}, 0.5f).OnComplete([&] { chainedDone = true; });
    });
    engine.RunFrames(30);
    // An exact (1, 0, 0) shows that the chained tween took no step in the frame that created it;
    // one step would have raised y by 1/30.
    EXPECT_EQ(t.Position(), Vec3(1, 0, 0));
    engine.RunFrames(30);
    EXPECT_EQ(t.Position(), Vec3(1, 1, 0));
    EXPECT_TRUE(chainedDone);
}

// A tween started by a button in the middle of a frame gets its first step in the next frame.
class StartsTweenInUpdate : public Component {
public:
    void Update() override {
        // Without the flag, each frame would start a new move that replaces the last one.
        if (!started) Tween::MoveTo(GetTransform(), {6, 0, 0}, 0.5f);
        started = true;
    }
    bool started = false;
};

TEST_F(TweenTest, TweenMadeDuringAFrameFirstMovesInTheNextFrame) {
    Transform& t = Make("btn");
    t.GetObject().AddComponent<StartsTweenInUpdate>();
    engine.RunFrames(1);
    EXPECT_EQ(t.Position(), Vec3(0, 0, 0));
    // Frame 1 only created the tween, so these 15 frames are its first half: 3 of 6. It lands on
    // frame 31, not 30.
    engine.RunFrames(15);
    ExpectNear(t.Position(), {3, 0, 0});
    engine.RunFrames(15);
    EXPECT_EQ(t.Position(), Vec3(6, 0, 0));
}

// Uses no fixture, because the fixture would add the system. IsTweening must still answer false
// and not throw.
TEST(TweenWithoutSystem, StartingATweenIsAnError) {
    Engine engine;
    Transform& t = engine.GetScene().CreateObject("img").GetTransform();
    EXPECT_THROW(Tween::MoveTo(t, {1, 0, 0}, 1.0f), std::logic_error);
    EXPECT_FALSE(Tween::IsTweening(t.GetObject()));
}

}  // namespace
}  // namespace engine
