/*
 * Each test presses buttons by name, runs frames so that a requested reload takes place, and then
 * reads which page the new UIManager opened. SetUp writes a scene file to a temporary folder and
 * makes it the one entry of the build list, which gives the reload something to load. Pages are
 * read through UIManager::instance, since the manager from before the reload is gone by then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/AssetPath.h"
#include "platform/core/Template.h"
#include "ui/MenuSceneFixture.h"
#include "ui/VisiblePageSlot.h"

namespace {

using _0_Quarrion::Scripts::LevelDifficulty;
using _0_Quarrion::Scripts::LevelsType;
using _0_Quarrion::Scripts::PageSlot;
using _0_Quarrion::Scripts::UIManager;

// The game scene reloads from its file; only the static fields carry over.
class ReturnFlagsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on side by side from writing to, and then deleting,
        // the same folder.
        root_ = std::filesystem::temp_directory_path() / ("pb-return-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "scenes");
        std::ofstream(root_ / "scenes/InGame.json") << test::MenuSceneJson(6);
        // The asset root is global, so the old one is kept for TearDown to put back.
        previous_ = engine::AssetPath::Root();
        engine::AssetPath::SetRoot(root_);
        fixture_.engine.Scenes().SetBuildList({"InGame"});
        fixture_.engine.Scenes().LoadNow(0);
        fixture_.engine.RunFrames(1);
    }
    void TearDown() override {
        engine::AssetPath::SetRoot(previous_);
        std::filesystem::remove_all(root_);
    }
    void Press(const char* name) { UIManager::instance->OnButtonClickEvents(name); }
    std::optional<PageSlot> Visible() { return test::VisibleSlot(*UIManager::instance); }

    std::filesystem::path root_, previous_;
    test::MenuSceneFixture fixture_{6};
};

TEST_F(ReturnFlagsTest, RetryInSpecialReopensTheSpecialListForTheSameDifficulty) {
    Press("SpecialLevelsBtn");
    Press("Mode_MediumBtn");
    // The Ref turns false once its manager is destroyed, which tells a real reload from a page
    // change in the old scene.
    engine::Ref<UIManager> before(UIManager::instance);
    Press("Pause_RetryBtn");
    // The press itself raises the flag, before a frame runs. After the reload it must be down
    // again, or a later load would reopen the list too.
    EXPECT_TRUE(UIManager::FromSpecialLevelComplete);
    fixture_.engine.RunFrames(2);
    ASSERT_FALSE(before) << "the reload made a new manager";
    EXPECT_EQ(Visible(), PageSlot::SpecialLevels);
    EXPECT_EQ(UIManager::instance->myLevelType, LevelsType::Special);
    EXPECT_EQ(UIManager::levelDifficulty, LevelDifficulty::Medium);
    EXPECT_EQ(UIManager::instance->specialLevelsList.size(), 6u);
    EXPECT_FALSE(UIManager::FromSpecialLevelComplete);
    EXPECT_FALSE(UIManager::FromClassicLevelComplete);
}

TEST_F(ReturnFlagsTest, NextInClassicReopensTheClassicListAndHomeOpensTheMenu) {
    Press("ClassicLevelsBtn");
    Press("Mode_EasyBtn");
    Press("LC_NextBtn");
    fixture_.engine.RunFrames(2);
    EXPECT_EQ(Visible(), PageSlot::ClassicLevels);
    EXPECT_EQ(UIManager::instance->myLevelType, LevelsType::Classic);
    Press("LC_HomeBtn");
    fixture_.engine.RunFrames(2);
    EXPECT_EQ(Visible(), PageSlot::Menu);
}

TEST_F(ReturnFlagsTest, RetryWithNoSetChosenReloadsIntoTheMenu) {
    // Leaving the menu first makes the last check count: the menu can then appear only because
    // something opened it.
    Press("SettingsBtn");
    ASSERT_EQ(Visible(), PageSlot::Settings);
    engine::Ref<UIManager> before(UIManager::instance);
    Press("Pause_RetryBtn");
    fixture_.engine.RunFrames(2);
    ASSERT_FALSE(before) << "the reload made a new manager";
    EXPECT_EQ(Visible(), PageSlot::Menu);
    EXPECT_EQ(UIManager::instance->myLevelType, LevelsType::none);
}

}  // namespace
