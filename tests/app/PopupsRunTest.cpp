// Whole runs of the game program for the shell's popups: the back key's exit prompt, the rate
// prompt after a rating level, the reminders written at every start and the sample scenes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/GameRun.h"

namespace {

// Starts the game program again and again with scripted back keys and button presses, then judges
// each run by the JSON report it returns, by its log and by the reminder file. Runs of one test
// share a data folder, so a saved answer, the reminder schedule and the log carry over from one
// run to the next. A test that needs an untouched game empties that folder before the run. Since
// the log grows over the runs, a count read from it covers each run made in the folder so far.
class PopupsRun : public ::testing::Test {
protected:
    nlohmann::json Run(std::vector<std::string> flags) { return game_.Run(std::move(flags)); }
    // A run as on a first start of the game, with nothing saved before.
    nlohmann::json FirstRun(std::vector<std::string> flags) {
        // The log and the saved answers go with the folder, so nothing from an earlier run can
        // decide which popups open, and log counts start again from zero.
        std::filesystem::remove_all(game_.Folder());
        std::filesystem::create_directories(game_.Folder());
        return Run(std::move(flags));
    }
    // Parsing has exceptions turned off: a missing or broken file gives a discarded JSON value
    // here instead of throwing inside the helper.
    nlohmann::json Schedule() const {
        std::ifstream in(game_.Folder() / "notifications.json");
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one. A log that cannot
    // be opened counts as zero.
    int LogCount(const std::string& text) const {
        std::ifstream log(game_.Folder() / "pixelbricks.log");
        int count = 0;
        for (std::string line; std::getline(log, line);) count += line.find(text) != std::string::npos;
        return count;
    }

    test::GameRun game_{"pb-popups"};
};

TEST_F(PopupsRun, EscapeOnTheMenuOpensTheExitPromptMutedAndASecondOneClosesItWithTheSound) {
    // The run ends half a second after the back key, while the prompt is still up, so the report
    // shows the muted state and not what follows it.
    nlohmann::json open = Run({"--back", "6", "--seconds", "6.5"});
    ASSERT_TRUE(open.is_object());
    EXPECT_EQ(open["page"], 0) << "on the menu";
    ASSERT_FALSE(open["popups"]["open"].empty()) << open["popups"];
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    // The rest of the name is the prompt's variant, such as ExitPage_Portrait. Only the last entry
    // is looked at, as start popups may be open below it.
    EXPECT_TRUE(open["popups"]["open"].back().get<std::string>().rfind("ExitPage_", 0) == 0)
        << "the prompt opened last: " << open["popups"];
    EXPECT_EQ(open["popups"]["masterVolume"], 0.0);
    nlohmann::json closed = Run({"--back", "6", "--back", "7", "--seconds", "7.5"});
    ASSERT_TRUE(closed.is_object());
    // Start popups may still be listed, so the check is that none of them is an exit prompt, not
    // that the list is empty.
    for (const auto& popup : closed["popups"]["open"])
        EXPECT_EQ(popup.get<std::string>().rfind("ExitPage_", 0), std::string::npos) << closed["popups"];
    EXPECT_EQ(closed["popups"]["masterVolume"], 1.0);
    EXPECT_EQ(closed["popups"]["timeScale"], 1.0);
}

// A fresh start's popups come one at a time: each close brings the next a second later.
TEST_F(PopupsRun, AFreshStartsPopupsOpenOneAtATime) {
    // Each step starts from an empty folder and so repeats the closes of the step before it,
    // adding one more. The run time grows with them, to leave the next popup time to open.
    const std::vector<std::pair<std::vector<std::string>, std::string>> steps = {
        {{"--seconds", "3.3"}, "MenuAdPage"},
        {{"--press", "MenuAd_CloseBtn", "--seconds", "9"}, "DailyBonusPopup"},
        {{"--press", "MenuAd_CloseBtn", "--press", "DailyBonus_CloseBtn", "--seconds", "12"},
         "GiftBoxPopup"}};
    for (const auto& [flags, shown] : steps) {
        nlohmann::json r = FirstRun(flags);
        ASSERT_TRUE(r.is_object());
        // Comparing with a list of exactly one name also fails when a later popup opens early
        // beneath or above the expected one. The last flag, the run's seconds, tells the steps
        // apart in a failure.
        EXPECT_EQ(r["popups"]["open"], nlohmann::json::array({shown})) << flags.back();
    }
}

TEST_F(PopupsRun, YesOnTheExitPromptEndsTheRunCleanly) {
    // The 60 seconds are only a limit. The prompt opens at 3 and Yes is pressed at 4, so a report
    // below 5 shows that the button ended the run.
    nlohmann::json r = Run({"--back", "3", "--press", "Exit_YesBtn@4", "--seconds", "60"});
    ASSERT_TRUE(r.is_object()) << "a clean exit with its report";
    EXPECT_LT(r["realTime"].get<double>(), 5.0);
    EXPECT_EQ(LogCount("OnApplicationQuit"), 1);
}

// The third level started in a run is a rating level: start Classic Easy 1, retry it from the
// pause page twice, and let the bot win the third start.
const std::vector<std::string> kThirdStartWon = {"--seed",     "7",
                                                 "--play",     "classic:easy:1",
                                                 "--press",    "PauseBtn@14",
                                                 "--press",    "Pause_RetryBtn@14.5",
                                                 "--press",    "Level_1@16",
                                                 "--press",    "PauseBtn@24",
                                                 "--press",    "Pause_RetryBtn@24.5",
                                                 "--press",    "Level_1@26",
                                                 "--autoplay", "--press",
                                                 "LC_NextBtn"};

// Takes the base flags by value, so the shared constant lists stay as they are and each run gets
// its own copy with the extra flags at the end.
std::vector<std::string> With(std::vector<std::string> flags, std::vector<std::string> more) {
    flags.insert(flags.end(), more.begin(), more.end());
    return flags;
}

// Over a level, the exit prompt holds it still however long the player reads it, in its advert
// variant too (the tests' runs have a network, and the game has exit adverts).
TEST_F(PopupsRun, InALevelTheExitPromptHoldsTheTimerLivesAndBalls) {
    // The same seed and an empty folder make the three runs play alike up to the back key at 12,
    // so any difference in their reports comes from the time after it.
    const std::vector<std::string> play = {"--seed", "3", "--play", "classic:easy:1", "--autoplay"};
    nlohmann::json opened = FirstRun(With(play, {"--back", "12", "--seconds", "12.1"}));
    nlohmann::json waited = FirstRun(With(play, {"--back", "12", "--seconds", "17"}));
    // The second back key at 17 closes the prompt and the run stops 0.05 s later: long enough to
    // report it closed, too short for the level's values to move on.
    nlohmann::json closed = FirstRun(With(play, {"--back", "12", "--back", "17", "--seconds", "17.05"}));
    ASSERT_TRUE(opened.is_object() && waited.is_object() && closed.is_object());
    EXPECT_EQ(opened["popups"]["open"], nlohmann::json::array({"ExitPage_Portrait"}));
    for (const char* field : {"timer", "lifes", "ballsInPlay", "levelStarsCount"}) {
        EXPECT_EQ(waited["play"][field], opened["play"][field]) << field << " after 5 s under the prompt";
        EXPECT_EQ(closed["play"][field], opened["play"][field]) << field << " once it closed";
    }
    EXPECT_EQ(waited["level"]["destroyedCellsCount"], opened["level"]["destroyedCellsCount"]);
    // The run's own seconds went on from 12.1 to 17, but the game's clock did not, which is what
    // holds the level still.
    EXPECT_EQ(waited["gameTime"], opened["gameTime"]);
    EXPECT_EQ(closed["popups"]["open"], nlohmann::json::array());
    EXPECT_EQ(closed["popups"]["timeScale"], 1.0) << "play goes on";
}

TEST_F(PopupsRun, AfterTheNextButtonOfARatingLevelTheRatePromptShowsAndAnAnswerEndsTheAsking) {
    // Nothing is pressed on the prompt here, so it is still open at the end and the game is left
    // unrated for the next run.
    nlohmann::json asked = Run(With(kThirdStartWon, {"--seconds", "400"}));
    ASSERT_TRUE(asked.is_object());
    EXPECT_EQ(asked["popups"]["open"], nlohmann::json::array({"RatePage"}));
    EXPECT_EQ(asked["page"], 1) << "over the level list of the reloaded game scene";
    // The report gives this setting as text, so it is compared with a string and not with a JSON
    // boolean.
    EXPECT_EQ(asked["popups"]["IsRated"], "false");
    nlohmann::json answered = Run(With(
        kThirdStartWon, {"--press", "Rate_Star2Btn", "--press", "Rate_ThankYouBtn", "--seconds", "400"}));
    ASSERT_TRUE(answered.is_object());
    EXPECT_EQ(answered["popups"]["open"], nlohmann::json::array());
    EXPECT_EQ(answered["popups"]["IsRated"], "true");
    // The same flags as the first run, in the same folder: only the answer saved by the second run
    // can keep the prompt away.
    nlohmann::json later = Run(With(kThirdStartWon, {"--seconds", "400"}));
    ASSERT_TRUE(later.is_object());
    EXPECT_EQ(later["popups"]["open"], nlohmann::json::array()) << "answered once, never asked again";
    EXPECT_EQ(LogCount("---- Check And Display RatePopup before check ratepop"), 2)
        << "the first two runs only";
}

TEST_F(PopupsRun, OfflineARatingLevelAsksNothing) {
    nlohmann::json offline = Run(With(kThirdStartWon, {"--network", "offline", "--seconds", "400"}));
    ASSERT_TRUE(offline.is_object());
    EXPECT_EQ(offline["popups"]["open"], nlohmann::json::array()) << offline["popups"];
    // Not being asked must not count as an answer, or the player would not be asked later when
    // online.
    EXPECT_EQ(offline["popups"]["IsRated"], "false");
    EXPECT_EQ(LogCount("network: answering offline"), 1);
}

TEST_F(PopupsRun, EveryStartWritesTheReminderScheduleAfreshFromItsOwnMoment) {
    // The clock is set, so the expected times are exact: a start on the 24th at 21:00:00 puts the
    // first reminder one day and two seconds later, on the 25th at 21:00:02.
    ASSERT_TRUE(Run({"--clock", "2026-12-24T21:00:00+01:00", "--seconds", "4"}).is_object());
    const nlohmann::json first = Schedule();
    ASSERT_EQ(first["scheduled"].size(), 3u);
    EXPECT_EQ(first["scheduled"][0]["fireLocal"], "2026-12-25T21:00:02+01:00");
    EXPECT_EQ(first["scheduled"][1]["repeatHours"], 48);
    nlohmann::json r = Run({"--clock", "2026-12-26T10:00:00+01:00", "--seconds", "4"});
    ASSERT_TRUE(r.is_object());
    const nlohmann::json second = Schedule();
    // Three entries again and not six: each start replaces the stored series.
    ASSERT_EQ(second["scheduled"].size(), 3u) << "the earlier series was cancelled, not added to";
    EXPECT_EQ(second["scheduled"][0]["fireLocal"], "2026-12-27T10:00:02+01:00");
    EXPECT_EQ(second["displayed"].size(), 0u);
    // The second start is 37 hours after the first, so the reminder set for the 25th at 21:00:02
    // has passed by then and is logged once.
    EXPECT_EQ(LogCount("notifications: due while away: Get back to the game!"), 1)
        << "the first reminder came due between the two starts";
    EXPECT_EQ(r["popups"]["notifications"].size(), 3u);
}

// Each sample scene starts and its pages report their steps to the shell: the menu's play opens
// the level selection, the level's win opens the level-complete page.
TEST_F(PopupsRun, TheShellCanStartItsSampleScenesAndTheirPagesReportToIt) {
    nlohmann::json menu = Run({"--scene", "MenuSample", "--press", "PlayBtn", "--seconds", "3"});
    ASSERT_TRUE(menu.is_object());
    EXPECT_EQ(menu["scene"], "MenuSample");
    EXPECT_EQ(LogCount("RunActions ActionType=Menu_Play"), 1);
    EXPECT_EQ(LogCount("RunActions pageType=LvlSelection"), 1);
    // This run writes to the same log as the menu run. The lines counted for it differ from the
    // menu's, so each count of one still belongs to a single run.
    nlohmann::json play = Run({"--scene", "InGameSample", "--press", "WinBtn", "--seconds", "6"});
    ASSERT_TRUE(play.is_object());
    EXPECT_EQ(play["scene"], "InGameSample");
    EXPECT_EQ(LogCount("RunActions pageType=InGame"), 1);
    EXPECT_EQ(LogCount("RunActions ActionType=Lvl_Win"), 1);
    EXPECT_EQ(LogCount("RunActions pageType=LCPage"), 1);
    // A run that fails gives null instead of a report, which is why the other tests check for an
    // object before they read any field.
    EXPECT_TRUE(Run({"--scene", "NoSuchScene", "--seconds", "3"}).is_null())
        << "an unknown scene is an error";
}

}  // namespace
