// Whole runs of the game program with the calendar clock set: the start popups of a fresh install
// (the daily calendar, then the surprise gift once), a claim pressed on screen, the same folder a
// day later, and a clock set back two days, which opens nothing until a day after the claim.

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
    EXPECT_EQ(r["rewards"]["dailyBonusWaiting"], false)
        << "a day after the set-back moment is still before the claim";
    r = At("2026-12-26T10:01:00+01:00", {});
    EXPECT_EQ(r["rewards"]["dailyBonusWaiting"], true) << "a whole day after the stored claim";
}

// The day's 20 stars claimed on the menu, then in the same run Classic Easy 1 played by the bot,
// a plus-three booster bought for 3 stars and the level's stars caught: the store holds them all.
TEST_F(RewardsRun, StarsPaidOnTheMenuSurviveTheLevelPlayedAfterThem) {
    const nlohmann::json r = game_.Run({"--seed",     "7",
                                        "--clock",    "2026-12-24T09:00:00+01:00",
                                        "--press",    "MenuAd_CloseBtn",
                                        "--press",    "ClaimBtn",
                                        "--press",    "GiftBox_CloseBtn",
                                        "--press",    "ClassicLevelsBtn@5",
                                        "--press",    "Mode_EasyBtn@5.5",
                                        "--press",    "Level_1@6",
                                        "--press",    "Help_BackBtn@12",
                                        "--press",    "plusThreePowerup@20",
                                        "--autoplay", "--seconds",
                                        "300"});
    ASSERT_TRUE(r.is_object());
    ASSERT_EQ(r["play"]["outcome"], "won");
    EXPECT_EQ(r["rewards"]["dailySlotsClaimed"], 1);
    const int caught = r["pickups"]["star"]["caught"];
    EXPECT_GT(caught, 0);
    EXPECT_EQ(r["progress"]["stars"], 20 + caught - 3)
        << "the day's stars, the caught ones, less the booster";
}

TEST_F(RewardsRun, ABadClockSettingIsRefusedWithItsReason) {
    EXPECT_EQ(game_.ExitCode({"--clock", "tomorrow", "--frames", "1"}), 2);
}

}  // namespace
