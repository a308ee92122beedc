// Whole runs of the game program with the calendar clock set: the start popups of a fresh install
// (the daily calendar, then the surprise gift once), a claim pressed on screen, the same folder a
// day later, and a clock set back two days.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameRun.h"

namespace {

class RewardsRun : public ::testing::Test {
protected:
    // Seven seconds from the start at the given local time, the menu advert closed when it shows.
    nlohmann::json At(const std::string& clock, std::vector<std::string> presses) {
        std::vector<std::string> flags = {"--clock", clock, "--seconds", "7", "--press", "MenuAd_CloseBtn"};
        for (const std::string& press : presses) flags.insert(flags.end(), {"--press", press});
        return game_.Run(flags);
    }

    test::GameRun game_{"pb-rewards"};
};

TEST_F(RewardsRun, AFreshInstallIsGreetedByTheCalendarThenTheGiftAndADayLaterTheNextSlot) {
    nlohmann::json r = At("2026-12-24T09:00:00+01:00", {"ClaimBtn", "ClaimBtn", "GiftBox_CloseBtn"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["progress"]["stars"], 20) << "the first day's stars, once, and an unopened gift pays none";
    EXPECT_EQ(r["rewards"]["dailySlotsClaimed"], 1);
    EXPECT_EQ(r["rewards"]["dailyBonusWaiting"], false);
    EXPECT_EQ(r["rewards"]["giftsClaimed"], 1);

    r = At("2026-12-24T20:00:00+01:00", {"ClaimBtn"});
    EXPECT_EQ(r["progress"]["stars"], 20) << "the same day: nothing to claim";
    EXPECT_EQ(r["rewards"]["dailySlotsClaimed"], 1);

    r = At("2026-12-25T10:00:00+01:00", {"ClaimBtn"});
    EXPECT_EQ(r["progress"]["stars"], 50) << "a day later the second slot";
    EXPECT_EQ(r["rewards"]["dailySlotsClaimed"], 2);
    EXPECT_EQ(r["rewards"]["giftsClaimed"], 1) << "the gift came once per installation";

    r = At("2026-12-23T10:00:00+01:00", {"ClaimBtn"});
    EXPECT_EQ(r["progress"]["stars"], 50) << "two days back: nothing opens and nothing is lost";
    EXPECT_EQ(r["rewards"]["dailySlotsClaimed"], 2);
    EXPECT_EQ(r["rewards"]["dailyBonusWaiting"], false);

    r = At("2026-12-24T10:01:00+01:00", {});
    EXPECT_EQ(r["rewards"]["dailyBonusWaiting"], true)
        << "a day after the set-back moment, not two after the claim";
}

TEST_F(RewardsRun, ABadClockSettingIsRefusedWithItsReason) {
    EXPECT_EQ(game_.ExitCode({"--clock", "tomorrow", "--frames", "1"}), 2);
}

}  // namespace
