#include <gtest/gtest.h>

#include <string>

#include "game/StandInPageManager.h"
#include "game/state/LevelChoice.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/prefs/ScopedPrefs.h"
#include "platform/ui/Text.h"
#include "ui/PageHeading.h"
#include "ui/PageSlot.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

class PageHeadingTest : public ::testing::Test {
public:
    PageHeadingTest() {
        engine::Scene& scene = engine_.GetScene();
        ui_ = &test::MakeStandInPageManager(scene, kPageSlotCount);
        engine::Object& title = scene.CreateObject("Title");
        label_ = &title.AddComponent<engine::Text>();
        PageHeading& heading = title.AddComponent<PageHeading>();
        heading.setNames = {"Classic", "Special"};
        heading.difficultyNames = {"Easy", "Medium", "Hard"};
    }
    ~PageHeadingTest() override {
        UIManager::levelDifficulty = difficultyBefore_;
        UIManager::instance = nullptr;
    }

    std::string ShownFor(LevelsType set, LevelDifficulty difficulty) {
        ui_->myLevelType = set;
        UIManager::levelDifficulty = difficulty;
        engine_.RunFrames(1, 1.0 / 60.0);
        return label_->text;
    }

    engine::ScopedPrefs prefs_;
    // Read while the members are initialised, before a test changes the static, so the destructor
    // can hand the same value to the tests that follow.
    const LevelDifficulty difficultyBefore_ = UIManager::levelDifficulty;
    engine::Engine engine_;
    UIManager* ui_ = nullptr;
    engine::Text* label_ = nullptr;
};

TEST_F(PageHeadingTest, FollowsEachChangeOfSetOrDifficultyAndKeepsItsTextWhenEitherHasNoName) {
    struct Case {
        LevelsType set;
        LevelDifficulty difficulty;
        const char* shown;
    };
    // The order matters: a set or difficulty without a name leaves the previous text standing, so
    // both none rows expect "Special · Easy" from the row above them. The last row repeats its
    // predecessor to show that an unchanged choice keeps the heading.
    const Case cases[] = {
        {LevelsType::Classic, LevelDifficulty::Hard, "Classic · Hard"},
        {LevelsType::Special, LevelDifficulty::Hard, "Special · Hard"},
        {LevelsType::Special, LevelDifficulty::Easy, "Special · Easy"},
        {LevelsType::none, LevelDifficulty::Easy, "Special · Easy"},
        {LevelsType::Classic, LevelDifficulty::none, "Special · Easy"},
        {LevelsType::Classic, LevelDifficulty::Medium, "Classic · Medium"},
        {LevelsType::Classic, LevelDifficulty::Medium, "Classic · Medium"},
    };
    for (const Case& c : cases) EXPECT_EQ(ShownFor(c.set, c.difficulty), c.shown);
}

TEST_F(PageHeadingTest, PutsItsHeadingBackWhenTheLabelWasRewrittenWithNoNewChoice) {
    ASSERT_EQ(ShownFor(LevelsType::Special, LevelDifficulty::Medium), "Special · Medium");
    // The choice stays the same here, so a heading that compared choices alone would leave
    // "Levels" on the label.
    label_->text = "Levels";
    EXPECT_EQ(ShownFor(LevelsType::Special, LevelDifficulty::Medium), "Special · Medium");
}

}  // namespace
}  // namespace _0_Quarrion::Scripts
