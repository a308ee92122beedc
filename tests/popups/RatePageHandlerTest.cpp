/*
 * Checks the rating prompt from its slide-in to the answer it stores. A tapped star decides how
 * many stars are filled and which of two buttons is offered; either button closes the prompt and
 * saves "IsRated" in the preferences, which the shell consults before asking again. Closing
 * without an answer saves nothing, so a later level may bring the prompt back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/core/Object.h"
#include "platform/device/AppIdentity.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "popups/RatePageHandler.h"
#include "shell/ShellPopups.h"
#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

// The prompt as its template lays it out: panel, window, five filled stars, the two answers.
class RatePrompt : public ShellTest {
protected:
    // Each star is a "Star" object with a "Fill" child, and the vector keeps the fills, since
    // those are what a tap switches on and off. Star numbers run from 1 to 5 while the vector
    // starts at 0, so star 1 is stars[0].
    RatePrompt() {
        engine::Scene& scene = engine.GetScene();
        engine::Object& holder = scene.CreateObject("RatePage", nullptr, true);
        main = &Child(holder, "Main");
        window = &Child(*main, "Window");
        for (int i = 1; i <= 5; ++i) stars.push_back(&Child(Child(*window, "Star"), "Fill"));
        rateBtn = &Child(*window, "Rate_RateBtn");
        thankYouBtn = &Child(*window, "Rate_ThankYouBtn");
        prompt = &holder.AddComponent<RatePageHandler>();
        prompt->MainObj = main;
        prompt->PopUp = window;
        for (engine::Object* star : stars) prompt->FillStars.emplace_back(star);
        prompt->RateBtn = rateBtn;
        prompt->ThankYouBtn = thankYouBtn;
        scene.FinishBuilding(holder);
    }
    engine::Object& Child(engine::Object& parent, const char* name) {
        return engine.GetScene().CreateObject(name, &parent.GetTransform(), true);
    }
    int FilledStars() const {
        int filled = 0;
        // The active flag counts as 1 or 0, so the sum is the number of filled stars.
        for (engine::Object* star : stars) filled += star->ActiveSelf();
        return filled;
    }
    // Which answer is offered: "rate", "thanks", "none" (or "both", which must never happen).
    std::string Answer() const {
        if (rateBtn->ActiveSelf()) return thankYouBtn->ActiveSelf() ? "both" : "rate";
        return thankYouBtn->ActiveSelf() ? "thanks" : "none";
    }

    // Fixes the package id, so the store link expected after a high rating does not depend on the
    // program running the tests.
    engine::ScopedDevice<engine::FixedAppIdentity> app{"com.pixelbricksgames.pixelbricks", "Pixel Bricks"};
    engine::Object* main = nullptr;
    engine::Object* window = nullptr;
    std::vector<engine::Object*> stars;
    engine::Object* rateBtn = nullptr;
    engine::Object* thankYouBtn = nullptr;
    RatePageHandler* prompt = nullptr;
};

TEST_F(RatePrompt, WaitsHiddenAsTheShellsRatePrompt) {
    EXPECT_EQ(RatePageHandler::Instance.Get(), prompt);
    EXPECT_EQ(ShellPopups::ratePrompt.Get(), prompt);
    EXPECT_FALSE(main->ActiveSelf());
}

// The five stars tapped before the first close leave filled stars and an answer behind, which Open
// has to clear.
TEST_F(RatePrompt, OpensWithNoStarAndNoAnswerAndSlidesInFromAbove) {
    prompt->StarClick(5);
    prompt->Close();
    prompt->Open();
    EXPECT_TRUE(prompt->IsOpen());
    EXPECT_EQ(FilledStars(), 0);
    EXPECT_EQ(Answer(), "none");
    EXPECT_FLOAT_EQ(window->GetTransform().LocalPosition().y, 1000.0f);
    // At 60 frames a second, 12 frames are 0.2 s, and the 15 that follow bring the total to 0.45
    // s, just past the 0.4 s slide. The end position is compared with a tolerance because it comes
    // from interpolated floats.
    engine.RunFrames(12);  // 0.2 s: on its way down
    EXPECT_LT(window->GetTransform().LocalPosition().y, 1000.0f);
    engine.RunFrames(15);  // past 0.4 s: in place
    EXPECT_FALSE(engine::Tween::IsTweening(*window));
    EXPECT_NEAR(window->GetTransform().LocalPosition().y, 0.0f, 1e-3);
}

// Stars tapped in order, then the filled count and the offered answer expected after the last tap.
struct StarCase {
    const char* name;
    std::vector<int> taps;
    int filled;
    const char* answer;
};

void PrintTo(const StarCase& c, std::ostream* out) {
    *out << c.name;
}

class RatePromptStars : public RatePrompt, public ::testing::WithParamInterface<StarCase> {};

TEST_P(RatePromptStars, TheLastTappedStarFillsTheRowUpToItAndChoosesTheAnswer) {
    prompt->Open();
    for (int star : GetParam().taps) prompt->StarClick(star);
    EXPECT_EQ(FilledStars(), GetParam().filled);
    EXPECT_EQ(Answer(), GetParam().answer);
    // The count alone does not say which stars are filled; this makes sure the row begins at the
    // first one.
    EXPECT_TRUE(stars[0]->ActiveSelf() || GetParam().filled == 0);
}

// The answer changes between three and four stars. FiveThenTwo proves that a lower tap empties
// stars again and takes back the "rate" button, and TwoThenFive the opposite direction.
INSTANTIATE_TEST_SUITE_P(Popups, RatePromptStars,
                         ::testing::Values(StarCase{"FiveThenTwo", {5, 2}, 2, "thanks"},
                                           StarCase{"ExactlyFour", {4}, 4, "rate"},
                                           StarCase{"Three", {3}, 3, "thanks"},
                                           StarCase{"One", {1}, 1, "thanks"},
                                           StarCase{"TwoThenFive", {2, 5}, 5, "rate"}),
                         CaseName());

TEST_F(RatePrompt, RatingHighOpensThisGamesStorePageAndEndsTheAsking) {
    // Level 3 is in the list of levels that ask, so the last check can fail to open the prompt
    // just because of the stored answer.
    StartedShell([](AdManager& s) { s.RatingPopInLevels = {3}; });
    prompt->Open();
    prompt->StarClick(5);
    prompt->RateClick();
    EXPECT_FALSE(prompt->IsOpen());
    EXPECT_EQ(engine::Prefs::Active().GetString("IsRated"), "true");
    ASSERT_EQ(links->opened.size(), 1u);
    EXPECT_EQ(links->opened[0],
              "https://play.google.com/store/apps/details?id=com.pixelbricksgames.pixelbricks");
    AdManager::Instance->CheckAndDisplayRatePopUp(3);
    EXPECT_FALSE(prompt->IsOpen()) << "answered once, never asked again";
}

// A low rating is stored exactly like a high one, but no store page is opened.
TEST_F(RatePrompt, RatingLowOnlyThanksAndEndsTheAsking) {
    AdManager& shell = StartedShell([](AdManager& s) { s.RatingPopInLevels = {3}; });
    shell.CheckAndDisplayRatePopUp(3);
    ASSERT_TRUE(prompt->IsOpen());
    prompt->StarClick(2);
    prompt->ThankYouClick();
    EXPECT_FALSE(prompt->IsOpen());
    EXPECT_EQ(engine::Prefs::Active().GetString("IsRated"), "true");
    EXPECT_TRUE(links->opened.empty());
    shell.CheckAndDisplayRatePopUp(3);
    EXPECT_FALSE(prompt->IsOpen());
}

TEST_F(RatePrompt, ClosingWithoutAnAnswerLetsItComeAgain) {
    AdManager& shell = StartedShell([](AdManager& s) { s.RatingPopInLevels = {3, 8}; });
    shell.CheckAndDisplayRatePopUp(3);
    prompt->Close();
    // Checks for the absence of the key, not for a "false" value: closing must leave the
    // preferences untouched. Level 8 is the next one in the list and asks again.
    EXPECT_FALSE(engine::Prefs::Active().HasKey("IsRated"));
    shell.CheckAndDisplayRatePopUp(8);
    EXPECT_TRUE(prompt->IsOpen());
}

}  // namespace
}  // namespace shell_tests
