// Every hook the engine calls fails alone: a throw is logged with the object's path and the hook,
// the components after it still run, and the failing component keeps receiving its hooks.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/HookRecorder.h"
#include "platform/core/Ref.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/time/Time.h"

using engine::LogLevel;
using test::HookRecorder;
using test::SharedJournal;
using ::testing::Contains;

namespace {

// Throws from the one hook named in `failIn`.
class FailingHooks : public engine::Component {
public:
    // Static because Awake and OnEnable run inside AddComponent, before a test could set a field
    // on the new component. An empty value matches no hook.
    static inline std::string failIn;

    void Awake() override { Fail("Awake"); }
    void OnEnable() override { Fail("OnEnable"); }
    void Start() override { Fail("Start"); }
    void Update() override { Fail("Update"); }
    void FixedUpdate() override { Fail("FixedUpdate"); }
    void OnDisable() override { Fail("OnDisable"); }
    void OnDestroy() override { Fail("OnDestroy"); }
    void OnApplicationPause(bool) override { Fail("OnApplicationPause"); }
    void OnApplicationFocus(bool) override { Fail("OnApplicationFocus"); }
    void OnApplicationQuit() override { Fail("OnApplicationQuit"); }

private:
    void Fail(const char* hook) {
        if (failIn == hook) throw std::runtime_error(std::string("broke in ") + hook);
    }
};

class HookFailure : public ::testing::TestWithParam<const char*> {
protected:
    // The hook is chosen before the body runs, since the first throws already come while the
    // objects are being built.
    void SetUp() override {
        SharedJournal().Clear();
        FailingHooks::failIn = GetParam();
    }
    // The static outlives the test, so a name left here would make later tests throw.
    void TearDown() override { FailingHooks::failIn.clear(); }
};

TEST_P(HookFailure, TheThrowIsLoggedAndTheNextComponentStillRuns) {
    const std::string hook = GetParam();
    // Declared before the engine, so it is destroyed after it and still captures what the engine
    // logs on its way down.
    engine::ScopedLogCapture log;
    engine::Engine engine;
    engine::Object& parent = engine.GetScene().CreateObject("Board");
    engine::Object& brick = engine.GetScene().CreateObject("Brick", &parent.GetTransform());
    // The order matters: the recorder comes second, so its lines prove that the engine went on
    // after the throw.
    brick.AddComponent<FailingHooks>();
    brick.AddComponent<HookRecorder>();

    // 0.05 s is longer than the 0.02 s fixed step, so FixedUpdate is reached as well as Start and
    // Update.
    engine.RunFrames(3, 0.05);  // Start, FixedUpdate, Update
    engine.ApplicationPause(true);
    engine.ApplicationFocus(false);
    engine.Quit();
    brick.SetActive(false);  // OnDisable
    // Destroy only marks the object. OnDestroy comes at the end of a frame, hence the one more
    // frame below.
    engine.GetScene().Destroy(brick);
    engine.RunFrames(1);  // OnDestroy

    // The path includes the parent, and the message joins the hook's name with the text of the
    // exception.
    EXPECT_TRUE(
        log.Sink().Contains(LogLevel::Error, "Board/Brick: component." + hook + " failed: broke in " + hook));
    const auto& lines = SharedJournal().lines;
    // Seven hooks rather than ten, because the recorder does not override the three application
    // hooks.
    for (const char* after :
         {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "OnDisable", "OnDestroy"})
        EXPECT_THAT(lines, Contains(std::string("Brick.R:") + after))
            << "the recorder after it still heard " << after;
}

// The last argument names each run after its hook, so a failure shows at once which one broke.
INSTANTIATE_TEST_SUITE_P(EveryHook, HookFailure,
                         ::testing::Values("Awake", "OnEnable", "Start", "Update", "FixedUpdate", "OnDisable",
                                           "OnDestroy", "OnApplicationPause", "OnApplicationFocus",
                                           "OnApplicationQuit"),
                         [](const auto& info) { return std::string(info.param); });

// A plain TEST does not use the HookFailure fixture, so its SetUp and TearDown do not run and this
// test must set and clear failIn itself.
TEST(HookFailure, AFailingUpdateRunsAgainNextFrame) {
    engine::ScopedLogCapture log;
    engine::Engine engine;
    FailingHooks::failIn = "Update";
    engine.GetScene().CreateObject("Paddle").AddComponent<FailingHooks>();
    engine.RunFrames(3);
    FailingHooks::failIn.clear();
    // One error for each of the three frames: a failing component is neither switched off nor
    // reported only once.
    EXPECT_EQ(log.Sink().Texts(LogLevel::Error).size(), 3u);
}

// A system that fails in the physics phase escapes the frame; the fixed step must not stay marked,
// or every later Update would read the fixed step's delta time.
class FailingSystem : public engine::EngineSystem {
public:
    bool fail = true;
    void PhysicsStep(float) override {
        if (fail) throw std::runtime_error("world gone");
    }
};

TEST(HookFailure, AnEscapingPhysicsFailureLeavesTheFixedStep) {
    engine::Engine engine;
    FailingSystem system;
    engine.AddSystem(system);
    // The 0.05 s frame is long enough to reach a physics step. Unlike a throw from a component's
    // hook, one from a system is not caught by the engine and reaches the caller.
    EXPECT_THROW(engine.RunFrames(1, 0.05), std::runtime_error);
    // The frame's own 0.05 s, not the 0.02 s of the fixed step that was broken off.
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.05f);
    // With the failure gone, the same engine must run a whole frame again and report the same
    // delta.
    system.fail = false;
    engine.RunFrames(1, 0.05);
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.05f);
    // The system is declared after the engine and so is destroyed before it. Without this call the
    // engine would still hold it while shutting down.
    engine.RemoveSystem(system);
}

TEST(RefDeathTest, ReachingThroughANullRefStopsADebugBuild) {
    engine::Engine engine;
    engine::Object& ball = engine.GetScene().CreateObject("Ball");
    engine::Ref<engine::Object> ref(&ball);
    engine.GetScene().Destroy(ball);
    // The object dies at the end of this frame. Until then the Ref would still reach it.
    engine.RunFrames(1);
    // Only the operator is called and its result dropped, with no member touched. In a release
    // build the macro runs the statement without expecting a death, so a null result must do no
    // harm there.
    EXPECT_DEBUG_DEATH((void)ref.operator->(), "used after its target was destroyed");
}

}  // namespace
