/*
 * Pins the order in which the engine calls component hooks, from waking to destruction. Most tests
 * build a small tree of objects with recorders, change it or run frames, and compare the shared
 * journal line by line. Adding a recorder to an active object writes lines at once, so tests clear
 * the journal after building when only later hooks matter. Frames of 0.001 s keep physics steps
 * out of the journal. Two small components act from inside Update, to show what waits for the end
 * of a frame and what happens at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/HookRecorder.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Template.h"
#include "platform/time/Time.h"

using test::HookRecorder;
using test::SharedJournal;
using ::testing::ElementsAre;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // The journal is one object for the whole process, so lines from earlier tests would otherwise
    // be compared here.
    void SetUp() override { SharedJournal().Clear(); }
    std::vector<std::string>& Lines() { return SharedJournal().lines; }

    // A null parent makes a root object. If the object is active, its recorder has already written
    // Awake and OnEnable when this returns.
    engine::Object& Make(const std::string& name, engine::Object* parent = nullptr,
                         bool withRecorder = true) {
        auto& o = engine_.GetScene().CreateObject(name, parent ? &parent->GetTransform() : nullptr);
        if (withRecorder) o.AddComponent<HookRecorder>();
        return o;
    }

    engine::Engine engine_;
};

TEST_F(LifecycleTest, SceneFileWakesTopDownAfterTheWholeTreeExistsThenStartsBeforeTheFirstUpdate) {
    auto doc = nlohmann::json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "HookRecorder", "label": "1"}, {"type": "HookRecorder", "label": "2"}],
         "children": [{"name": "B", "components": [{"type": "HookRecorder"}]}]},
        {"name": "C", "components": [{"type": "HookRecorder"}]}]})");
    engine::SceneLoader::LoadScene(engine_.GetScene(), doc, "test.json");
    // Each component gets Awake and OnEnable as a pair before the next one wakes, and A's child B
    // comes before A's sibling C.
    EXPECT_THAT(Lines(), ElementsAre("A.1:Awake", "A.1:OnEnable", "A.2:Awake", "A.2:OnEnable", "B.R:Awake",
                                     "B.R:OnEnable", "C.R:Awake", "C.R:OnEnable"));
    Lines().clear();
    engine_.RunFrames(1, 0.001);  // too short for a physics step
    // Every Start comes before the first Update, so an Update can count on the other components
    // having started.
    EXPECT_THAT(Lines(), ElementsAre("A.1:Start", "A.2:Start", "B.R:Start", "C.R:Start", "A.1:Update",
                                     "A.2:Update", "B.R:Update", "C.R:Update"));
}

TEST_F(LifecycleTest, ObjectUnderInactiveParentWakesOnlyWhenTheParentIsSwitchedOn) {
    auto& parent = Make("P");
    parent.SetActive(false);
    Lines().clear();
    auto& child = Make("C", &parent);
    EXPECT_TRUE(Lines().empty());
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_EQ(parent.GetTransform().ChildCount(), 1);  // inactive children count too
    parent.SetActive(true);
    // The parent woke when it was made, so it hears only OnEnable. The child wakes for the first
    // time, after its parent.
    EXPECT_THAT(Lines(), ElementsAre("P.R:OnEnable", "C.R:Awake", "C.R:OnEnable"));
}

TEST_F(LifecycleTest, SwitchingOffDisablesChildrenFirstInReverseOrder) {
    auto& root = Make("Root");
    Make("A", &root);
    Make("B", &root);
    Lines().clear();
    root.SetActive(false);
    EXPECT_THAT(Lines(), ElementsAre("B.R:OnDisable", "A.R:OnDisable", "Root.R:OnDisable"));
    Lines().clear();
    root.SetActive(true);  // Awake only once
    EXPECT_THAT(Lines(), ElementsAre("Root.R:OnEnable", "A.R:OnEnable", "B.R:OnEnable"));
}

class Destroyer : public engine::Component {
public:
    engine::Ref<engine::Object> victim;
    bool aliveAfterDestroy = false;
    void Update() override {
        // Get gives null once the victim is gone, so a later frame does not destroy it twice.
        if (engine::Object* v = victim.Get()) {
            GetScene().Destroy(*v);
            // Read straight after Destroy, to show that the object lives on for the rest of the
            // frame.
            aliveAfterDestroy = static_cast<bool>(victim);
        }
    }
};

TEST_F(LifecycleTest, DestroyDuringAFrameWaitsForTheEndOfTheFrameChildrenFirst) {
    auto& victim = Make("V");
    Make("Kid", &victim);
    // Made without a recorder, so its own hooks add no lines to the journal.
    auto& destroyer = Make("D", nullptr, false).AddComponent<Destroyer>();
    destroyer.victim = &victim;
    engine::Ref<engine::Object> ref(&victim);
    engine_.RunFrames(1, 0.001);
    EXPECT_TRUE(destroyer.aliveAfterDestroy);
    EXPECT_FALSE(ref);
    // Only the last four lines matter here. At least four exist, since waking V and Kid already
    // wrote that many. The whole tree is disabled before anything in it hears OnDestroy.
    std::vector<std::string> tail(Lines().end() - 4, Lines().end());
    EXPECT_THAT(tail, ElementsAre("Kid.R:OnDisable", "V.R:OnDisable", "Kid.R:OnDestroy", "V.R:OnDestroy"));
}

// OnDestroy answers Awake: a component that never woke (its object was never active) gets no
// OnDestroy, while one that woke and was switched off since still gets its own.
TEST_F(LifecycleTest, OnlyComponentsThatWokeHearOnDestroy) {
    auto& parent = Make("P");
    auto& kept = Make("Woke", &parent);
    parent.SetActive(false);
    Make("NeverWoke", &parent);
    // Added to an object that woke before but is now off, so this component never wakes. It shows
    // that the rule holds for each component, not for the whole object.
    auto& late = kept.AddComponent<HookRecorder>();
    late.label = "Late";
    Lines().clear();
    engine_.GetScene().Destroy(parent);
    engine_.RunFrames(1, 0.001);
    // There is no OnDisable, because both were already switched off.
    EXPECT_THAT(Lines(), ElementsAre("Woke.R:OnDestroy", "P.R:OnDestroy"));
}

class Spawner : public engine::Component {
public:
    const engine::Template* source = nullptr;
    bool spawned = false;
    void Update() override {
        // One spawn only: without the flag each further frame would add another copy.
        if (spawned) return;
        spawned = true;
        source->Instantiate(GetScene(), {1, 2, 0}, 90.0f);
        // Written after Instantiate returns, so its place in the journal shows whether the copy
        // woke inside that call.
        SharedJournal().lines.push_back("spawned");
    }
};

TEST_F(LifecycleTest, TemplateInstantiatedDuringAFrameWakesAtOnceAndStartsNextFrame) {
    const auto& tpl = engine::TemplateLibrary::Instance().Add(
        "Probe", nlohmann::json::parse(R"({"name": "Probe", "components": [{"type": "HookRecorder"}]})"));
    Make("S", nullptr, false).AddComponent<Spawner>().source = &tpl;
    engine_.RunFrames(1, 0.001);
    // No Start or Update of the copy appears in the frame that made it. Both follow in the next
    // one.
    EXPECT_THAT(Lines(), ElementsAre("Probe.R:Awake", "Probe.R:OnEnable", "spawned"));
    Lines().clear();
    engine_.RunFrames(1, 0.001);
    EXPECT_THAT(Lines(), ElementsAre("Probe.R:Start", "Probe.R:Update"));
    auto* probe = engine_.GetScene().Find("Probe");
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->GetTransform().Position().y, 2.0f);
    EXPECT_FLOAT_EQ(probe->GetTransform().Rotation(), 90.0f);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
    auto& o = Make("O", nullptr, false);
    auto& r = o.AddComponent<HookRecorder>();
    r.SetEnabled(false);
    engine_.RunFrames(3, 0.001);
    EXPECT_EQ(r.updates, 0);
    // The component woke while it was being added, before it could be switched off. Start is
    // missing and must wait until it is enabled again.
    EXPECT_THAT(Lines(), ElementsAre("O.R:Awake", "O.R:OnEnable", "O.R:OnDisable"));
    r.SetEnabled(true);
    engine_.RunFrames(1, 0.001);
    EXPECT_EQ(r.updates, 1);
}

TEST_F(LifecycleTest, PhysicsStepsRunAtFiftyHertzAndStopWhenPaused) {
    auto& r = *Make("O").GetComponent<HookRecorder>();
    // 60 frames of 1/60 s fill 50 fixed steps of 0.02 s.
    engine_.RunFrames(60);  // one second
    EXPECT_EQ(r.fixedUpdates, 50);
    engine::Time::SetTimeScale(0.0f);
    // At time scale 0 frames still run, but no game time builds up for physics steps.
    engine_.RunFrames(60);
    EXPECT_EQ(r.fixedUpdates, 50);
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnlyButPathsSeeEverything) {
    auto& root = Make("Canvas");
    auto& page = Make("Menu", &root);
    page.SetTag("Page");
    page.SetActive(false);
    // Lookups by name and by tag pass over inactive objects, so a closed page is reached through
    // its full path from the root.
    EXPECT_EQ(engine_.GetScene().Find("Menu"), nullptr);
    EXPECT_EQ(engine_.GetScene().FindWithTag("Page"), nullptr);
    EXPECT_EQ(engine_.GetScene().FindByPath("Canvas/Menu"), &page);
    EXPECT_EQ(engine_.GetScene().FindByPath("Canvas/Nope"), nullptr);
    page.SetActive(true);
    EXPECT_EQ(engine_.GetScene().FindWithTag("Page"), &page);
}

}  // namespace
