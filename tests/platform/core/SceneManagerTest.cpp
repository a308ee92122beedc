/*
 * Switches scenes using JSON files written to a temporary folder. SetUp points the asset root
 * there and sets a build list whose positions are the indices used by the tests: Loader 0, InGame
 * 1, Broken 2. LoadNow loads at once and returns whether it worked, while LoadScene only notes a
 * request that RunFrames carries out at the end of a frame. The tests then check which objects are
 * left, what was logged and what the manager reports.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/AssetPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/log/ScopedLogCapture.h"

namespace {

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        root_ = std::filesystem::temp_directory_path() / ("pb-scenes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "scenes");
        Write("Loader", R"({"objects": [{"name": "Shell", "survivesLoads": true}, {"name": "Splash"}]})");
        Write("InGame", R"({"objects": [{"name": "Board"}]})");
        // Well-formed JSON with an unregistered component type, so it fails while objects are
        // built and not while the text is parsed.
        Write("Broken", R"({"objects": [{"name": "Oops", "components": [{"type": "Missing"}]}]})");
        // The root is static and outlives the fixture. Without putting it back in TearDown, later
        // tests would look for assets in a deleted folder.
        previousRoot_ = engine::AssetPath::Root();
        engine::AssetPath::SetRoot(root_);
        engine_.Scenes().SetBuildList({"Loader", "InGame", "Broken"});
    }
    void TearDown() override {
        engine::AssetPath::SetRoot(previousRoot_);
        std::filesystem::remove_all(root_);
    }
    void Write(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // load reads it.
        std::ofstream(root_ / "scenes" / (name + ".json")) << text;
    }

    std::filesystem::path root_;
    std::filesystem::path previousRoot_;
    engine::Engine engine_;
};

TEST_F(SceneManagerTest, LoadAtFrameEndKeepsSurvivorsAndNotifiesListeners) {
    ASSERT_TRUE(engine_.Scenes().LoadNow(0));
    std::vector<std::string> loaded;
    // Added after the first load, so only the switch to InGame is recorded.
    engine_.Scenes().AddLoadedListener(
        [&](const std::string& name, int index) { loaded.push_back(name + "#" + std::to_string(index)); });
    engine_.Scenes().LoadScene("InGame");
    EXPECT_NE(engine_.GetScene().Find("Splash"), nullptr) << "nothing changes before the frame ends";
    engine_.RunFrames(1);
    EXPECT_EQ(engine_.GetScene().Find("Splash"), nullptr);
    EXPECT_NE(engine_.GetScene().Find("Shell"), nullptr);
    EXPECT_NE(engine_.GetScene().Find("Board"), nullptr);
    EXPECT_EQ(loaded, std::vector<std::string>{"InGame#1"});
    EXPECT_EQ(engine_.Scenes().ActiveSceneIndex(), 1);
    // A bad index or name throws at the call itself, not when the frame ends. Index 7 lies past
    // the three entries of the list.
    EXPECT_THROW(engine_.Scenes().LoadScene(7), std::out_of_range);
    EXPECT_THROW(engine_.Scenes().LoadScene("Nowhere"), std::invalid_argument);
}

TEST_F(SceneManagerTest, BrokenSceneFileIsLoggedWithItsPlaceAndTheGameGoesOn) {
    engine::ScopedLogCapture capture;
    // A scene that cannot be built gives false and a log line, not an exception.
    EXPECT_FALSE(engine_.Scenes().LoadNow(2));
    EXPECT_TRUE(capture.Sink().Contains(
        "scene: assets/scenes/Broken.json: Oops: components: unknown component type \"Missing\""));
    EXPECT_EQ(engine_.GetScene().ObjectCount(), 0u);
    engine_.RunFrames(5);
}

// The program ends on a scene it could not build instead of running it empty: the failure stays
// readable until a later load builds.
TEST_F(SceneManagerTest, AFailedLoadIsKeptForTheProgramUntilALoadBuilds) {
    engine::ScopedLogCapture capture;
    EXPECT_EQ(engine_.Scenes().LoadFailure(), "");
    engine_.Scenes().LoadNow(2);
    EXPECT_EQ(engine_.Scenes().LoadFailure(),
              "scene: assets/scenes/Broken.json: Oops: components: unknown component type \"Missing\"");
    // A load that builds clears the text kept from the failure before it.
    engine_.Scenes().LoadNow(1);
    EXPECT_EQ(engine_.Scenes().LoadFailure(), "");
}

// A brick that leaves a spark where it was broken, or asks for a scene as it goes.
class Breakable : public engine::Component {
public:
    // Null means leave a spark; otherwise it names the scene to ask for.
    const char* loadOnDestroy = nullptr;
    void OnDestroy() override {
        if (loadOnDestroy) {
            GetScene().GetEngine()->Scenes().LoadScene(loadOnDestroy);
        } else {
            GetScene().CreateObject("Spark");
        }
    }
};

// The frame's destructions finish before a load it asked for: whatever their OnDestroy leaves
// behind belongs to the old scene and goes with it.
TEST_F(SceneManagerTest, WhatTheFramesDestructionsLeaveGoesWithTheSceneTheFrameLoadsAway) {
    ASSERT_TRUE(engine_.Scenes().LoadNow(0));
    engine::Object& brick = engine_.GetScene().CreateObject("Brick");
    brick.AddComponent<Breakable>();
    // The brick is only marked here; its OnDestroy runs inside RunFrames. If the load came first,
    // the spark would be created in the new scene and Find would return it.
    engine_.GetScene().Destroy(brick);
    engine_.Scenes().LoadScene("InGame");
    engine_.RunFrames(1);
    EXPECT_NE(engine_.GetScene().Find("Board"), nullptr);
    EXPECT_EQ(engine_.GetScene().Find("Spark"), nullptr) << "the spark of a brick of the old scene";
    EXPECT_EQ(engine_.GetScene().Find("Splash"), nullptr);
}

TEST_F(SceneManagerTest, ALoadAskedForByAnOnDestroyAtTheEndOfAFrameHappensThatFrame) {
    ASSERT_TRUE(engine_.Scenes().LoadNow(0));
    engine::Object& brick = engine_.GetScene().CreateObject("Brick");
    brick.AddComponent<Breakable>().loadOnDestroy = "InGame";
    engine_.GetScene().Destroy(brick);
    // One frame has to be enough: the request appears only while destructions run, so pending
    // loads must be looked at after them. Looked at earlier, the load would still be pending here.
    engine_.RunFrames(1);
    EXPECT_EQ(engine_.Scenes().ActiveSceneName(), "InGame");
    EXPECT_FALSE(engine_.Scenes().HasPendingLoad());
}

}  // namespace
