/*
 * Drives a sprite animator through the engine's scene and frames and reads back the state, the
 * frame and the sprite shown on the Image of the same object. Boolean parameters select a state,
 * and the state's frames then advance with the frames the engine runs. States come either from
 * code, through the fixture's gift box, or from scene JSON, where malformed states throw and
 * undeclared parameters are logged. The sprite tests rely on the Image sitting beside the
 * animator, since that is where the result shows.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/SceneLoader.h"
#include "platform/effects/SpriteAnimator.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/render/RenderSupport.h"
#include "platform/ui/Image.h"

namespace engine {
namespace {

class SpriteAnimatorTest : public ::testing::Test {
protected:
    Sprite Frame(const char* name) { return Sprite::Placeholder(name); }

    // A gift box: a two-frame wobble while closed, three frames of opening played once.
    SpriteAnimator& Box() {
        // The scene owns the object and its components, so the returned reference and the image
        // pointer are good only while the fixture's engine lives.
        Object& object = engine.GetScene().CreateObject("Box");
        image = &object.AddComponent<Image>();
        auto& added = object.AddComponent<SpriteAnimator>();
        added.parameters = {{"isGiftBoxClicked", false}};
        // Each state lists its name, the parameter values it needs, its frames, its frame rate and
        // whether it loops. The two conditions are opposites, so exactly one state matches at a
        // time.
        added.states = {
            {"Closed", {{"isGiftBoxClicked", false}}, {Frame("c0"), Frame("c1")}, 4, true},
            {"Opening", {{"isGiftBoxClicked", true}}, {Frame("o0"), Frame("o1"), Frame("o2")}, 10, false}};
        object.SetActive(false);
        object.SetActive(true);  // enabled with its fields in place, as a scene file does it
        return added;
    }

    Engine engine;
    // Null until Box() has run. The tests that load a scene from JSON leave it null and fetch the
    // Image from the loaded object instead.
    Image* image = nullptr;
};

TEST_F(SpriteAnimatorTest, TheParametersChooseTheStateAndItsFramesRunOnGameTime) {
    SpriteAnimator& box = Box();
    EXPECT_EQ(box.CurrentState(), "Closed");
    EXPECT_EQ(image->sprite.Name(), "c0");
    engine.RunFrames(16);  // a quarter of a second: the wobble's second frame
    EXPECT_EQ(image->sprite.Name(), "c1");
    // 31 frames at 60 a second are about 0.52 s. At 4 sprites a second that is step 2, which wraps
    // round to sprite 0 of the two.
    engine.RunFrames(15);
    EXPECT_EQ(image->sprite.Name(), "c0") << "it loops";

    box.SetBool("isGiftBoxClicked", true);
    EXPECT_EQ(box.CurrentState(), "Opening");
    EXPECT_EQ(image->sprite.Name(), "o0") << "the new look shows at once";
    EXPECT_FALSE(box.IsFinished());
    // Three sprites at 10 a second need 0.3 s, so a full second runs well past the end and would
    // show any wrap.
    engine.RunFrames(60);
    EXPECT_EQ(image->sprite.Name(), "o2") << "played once, it holds its last frame";
    EXPECT_TRUE(box.IsFinished());

    box.SetBool("isGiftBoxClicked", false);
    EXPECT_EQ(box.CurrentState(), "Closed");
    EXPECT_EQ(image->sprite.Name(), "c0");
}

TEST_F(SpriteAnimatorTest, SettingTheSameValueDoesNotRestartTheState) {
    SpriteAnimator& box = Box();
    box.SetBool("isGiftBoxClicked", true);
    // 7 frames are about 0.117 s, just past the 0.1 s each opening sprite lasts, so the animator
    // is on index 1. A restart by the second SetBool would put it back to 0.
    engine.RunFrames(7);
    EXPECT_EQ(box.CurrentFrame(), 1);
    box.SetBool("isGiftBoxClicked", true);
    EXPECT_EQ(box.CurrentFrame(), 1);
}

TEST_F(SpriteAnimatorTest, AnUndeclaredParameterIsAnErrorThatChangesNothing) {
    SpriteAnimator& box = Box();
    ScopedLogCapture log;
    box.SetBool("isOpen", true);
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "SpriteAnimator: Box has no parameter \"isOpen\""));
    // Reading the unknown name gives false, which shows that the failed SetBool did not declare it
    // on the way.
    EXPECT_FALSE(box.GetBool("isOpen"));
    EXPECT_EQ(box.CurrentState(), "Closed");
}

TEST_F(SpriteAnimatorTest, StatesAreAuthoredInSceneFilesAndMistakesNameThePlace) {
    testing::ScopedAssetRoot assets;
    // The first state leaves out frameRate and loop, so the loader must accept a state without
    // them.
    auto roots = SceneLoader::LoadScene(engine.GetScene(), nlohmann::json::parse(R"({"objects": [
        {"name": "Box", "components": [
            {"type": "Image"},
            {"type": "SpriteAnimator", "parameters": {"isGiftBoxClicked": false},
             "states": [{"name": "Closed", "when": {"isGiftBoxClicked": false}, "frames": ["star"]},
                        {"name": "Open", "when": {"isGiftBoxClicked": true}, "frames": ["diamond", "key"],
                         "frameRate": 5, "loop": false}]}]}]})"),
                                        "box.json");
    auto* box = roots[0]->GetComponent<SpriteAnimator>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(roots[0]->GetComponent<Image>()->sprite.Name(), "star");
    box->SetBool("isGiftBoxClicked", true);
    EXPECT_EQ(roots[0]->GetComponent<Image>()->sprite.Name(), "diamond");

    // In turn: an empty frame list, a key the state does not know, and a condition that is a
    // string instead of a boolean.
    const char* mistakes[] = {
        R"({"name": "Closed", "frames": []})",
        R"({"name": "Closed", "frames": ["star"], "speed": 3})",
        R"({"name": "Closed", "frames": ["star"], "when": {"isGiftBoxClicked": "yes"}})",
    };
    for (const char* state : mistakes) {
        const std::string text = std::string(R"({"objects": [{"name": "Bad", "components": [)") +
                                 R"({"type": "SpriteAnimator", "states": [)" + state + "]}]}]}";
        try {
            SceneLoader::LoadScene(engine.GetScene(), nlohmann::json::parse(text), "bad.json");
            ADD_FAILURE() << "loaded " << state;
        } catch (const LoadError& e) {
            // The message must lead to the mistake by file, object, component and field. Another
            // exception type would not be caught here and would fail the test.
            EXPECT_NE(std::string(e.what()).find("bad.json: Bad: SpriteAnimator.states"), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(SpriteAnimatorTest, AStateWantingAnUndeclaredParameterIsReported) {
    // The capture has to exist before the load, because the complaint is logged while the scene is
    // loading or starting up. Unlike a malformed state, this mistake does not throw.
    ScopedLogCapture log;
    testing::ScopedAssetRoot assets;
    SceneLoader::LoadScene(engine.GetScene(), nlohmann::json::parse(R"({"objects": [
        {"name": "Box", "components": [{"type": "Image"},
            {"type": "SpriteAnimator", "states": [{"name": "Open", "when": {"isOpen": true}, "frames": ["star"]}]}]}]})"),
                           "box.json");
    EXPECT_TRUE(log.Sink().Contains(
        LogLevel::Error, "SpriteAnimator: Box: state \"Open\" wants the undeclared parameter \"isOpen\""));
}

}  // namespace
}  // namespace engine
