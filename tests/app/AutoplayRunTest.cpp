// Whole runs of the game program as a player's session: a fresh data folder, the menus pressed
// through to Classic Easy 1, the bot at the paddle and the report read back. A headless fast run
// draws nothing, so fifteen minutes of play take well under a second.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/GameRun.h"
#include "platform/prefs/SqlitePrefs.h"

namespace {

constexpr int kLevelCompleteSlot = 5;
constexpr int kRetrySlot = 6;
constexpr int kChestSlot = 11;

class AutoplayRun : public ::testing::Test {
protected:
    nlohmann::json Run(std::vector<std::string> flags) { return game_.Run(std::move(flags)); }
    // Rewarded videos the run asked the shell for, counted in its log.
    int VideoRequests() const {
        std::ifstream log(game_.Folder() / "pixelbricks.log");
        int requests = 0;
        for (std::string line; std::getline(log, line);)
            requests += line.find("ShowRewardVideoWithCallback Ad") != std::string::npos;
        return requests;
    }

    test::GameRun game_{"pb-autoplay"};
};

TEST_F(AutoplayRun, TheBotClearsTheFirstLevelForItsDiamondsAndTheNextLevel) {
    const nlohmann::json r =
        Run({"--seed", "7", "--play", "classic:easy:1", "--autoplay", "--seconds", "900"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["play"]["outcome"], "won");
    EXPECT_EQ(r["page"], kLevelCompleteSlot);
    EXPECT_EQ(r["progress"]["diamonds"], 20);
    EXPECT_EQ(r["progress"]["classicEasyLevels"], 2);
    EXPECT_LE(r["play"]["levelStarsCount"], 3);
    EXPECT_LE(r["pickups"]["star"]["dropped"], 3);
}

TEST_F(AutoplayRun, AStillPaddleLosesAfterTheReviveOfferAndAFailedVideo) {
    const nlohmann::json r = Run({"--play", "classic:easy:1", "--autoplay", "idle", "--video", "fail",
                                  "--press", "AddLife_WatchBtn", "--seconds", "120"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["play"]["outcome"], "lost");
    EXPECT_EQ(r["page"], kRetrySlot);
    EXPECT_EQ(r["play"]["reviveOffered"], true);
    EXPECT_EQ(r["play"]["reviveUsed"], false);
    EXPECT_EQ(VideoRequests(), 1) << "the offer's button asks for a video";
    EXPECT_EQ(r["progress"]["diamonds"], 0);
    EXPECT_EQ(r["progress"]["classicEasyLevels"], 1);
}

// Revived once by a watched video, the still paddle loses the last life again and the retry page
// offers no second revive.
TEST_F(AutoplayRun, AWatchedVideoRevivesOnceThenTheLevelIsLostForGood) {
    const nlohmann::json r = Run({"--seed", "3", "--play", "classic:easy:1", "--autoplay", "idle", "--video",
                                  "success", "--press", "AddLife_WatchBtn", "--seconds", "240"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["play"]["outcome"], "lost");
    EXPECT_EQ(r["page"], kRetrySlot);
    EXPECT_EQ(r["play"]["reviveUsed"], true);
    EXPECT_EQ(r["play"]["lifes"], 0);
    EXPECT_EQ(VideoRequests(), 1);
}

// A win with three keys opens the chest page over the level-complete page; three chests take the
// three keys, pay their stars and diamonds, and leave the video and back buttons.
TEST_F(AutoplayRun, AWinWithThreeKeysOpensTheChestsAndTheKeysPayThreeOfThem) {
    {
        engine::SqlitePrefs prefs(game_.Folder() / engine::SqlitePrefs::DefaultFileName);
        prefs.SetInt("keysCount", 3);
    }
    const nlohmann::json r = Run({"--seed", "7", "--play", "classic:easy:1", "--autoplay", "--seconds", "900",
                                  "--press", "Chest_1", "--press", "Chest_5", "--press", "Chest_9"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], kChestSlot);
    EXPECT_EQ(r["play"]["outcome"], "won");
    EXPECT_EQ(r["progress"]["keys"], 0);
    // Chests 1, 5 and 9 hold 10 and 50 stars and 40 diamonds; the win pays 20 diamonds.
    EXPECT_EQ(r["progress"]["stars"].get<int>() - r["play"]["levelStarsCount"].get<int>(), 60);
    EXPECT_EQ(r["progress"]["diamonds"], 60);
}

// A player with 1100 diamonds buys a paddle, a ball and a brick skin on the skins page, selects
// them, and plays the first level with them on.
TEST_F(AutoplayRun, SkinsBoughtWithDiamondsAreWornInTheNextLevel) {
    {
        engine::SqlitePrefs prefs(game_.Folder() / engine::SqlitePrefs::DefaultFileName);
        prefs.SetInt("DiamondsCount", 1100);
    }
    std::vector<std::string> flags = {"--seed",
                                      "5",
                                      "--autoplay",
                                      "--seconds",
                                      "24",
                                      "--press",
                                      "DailyBonus_CloseBtn",
                                      "--press",
                                      "GiftBox_CloseBtn",
                                      "--press",
                                      "MenuAd_CloseBtn"};
    const std::vector<std::pair<const char*, double>> presses = {{"SkinsBtn", 4},
                                                                 {"Paddle_4_BuyBtn", 4.3},
                                                                 {"ItemUnlocked_CloseBtn", 4.5},
                                                                 {"Paddle_4_SelectBtn", 4.7},
                                                                 {"BallsBtn", 4.9},
                                                                 {"Ball_3_BuyBtn", 5.1},
                                                                 {"ItemUnlocked_CloseBtn", 5.3},
                                                                 {"Ball_3_SelectBtn", 5.5},
                                                                 {"BricksBtn", 5.7},
                                                                 {"Brick_2_BuyBtn", 5.9},
                                                                 {"ItemUnlocked_CloseBtn", 6.1},
                                                                 {"Brick_2_SelectBtn", 6.3},
                                                                 {"BackBtn", 6.5},
                                                                 {"ClassicLevelsBtn", 7},
                                                                 {"Mode_EasyBtn", 7.3},
                                                                 {"Level_1", 7.8},
                                                                 {"Help_BackBtn", 14}};
    for (const auto& [button, seconds] : presses) {
        flags.push_back("--press");
        flags.push_back(std::string(button) + "@" + std::to_string(seconds));
    }
    const nlohmann::json r = Run(flags);
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["page"], 4) << "in play";
    EXPECT_EQ(r["progress"]["diamonds"], 50);
    EXPECT_EQ(r["skins"]["diamondsSpent"], 1050);
    EXPECT_EQ(r["skins"]["paddle"], (nlohmann::json{{"owned", {0, 4}}, {"selected", 4}}));
    EXPECT_EQ(r["skins"]["ball"], (nlohmann::json{{"owned", {0, 3}}, {"selected", 3}}));
    EXPECT_EQ(r["skins"]["brick"], (nlohmann::json{{"owned", {0, 2}}, {"selected", 2}}));
    EXPECT_NE(r["play"]["timer"], "00:00") << "the level is being played";
}

}  // namespace

// The bot steps aside from the bomb punishment and the shrink as a player would: seeded runs in
// which a bot that only follows the balls catches both keep every life and the paddle's size.
TEST(AutoplayDodge, TheBotLetsEveryPunishmentFallPast) {
    struct Case {
        const char* level;
        const char* seed;
    };
    for (const Case& c :
         {Case{"classic:medium:1", "2"}, Case{"classic:hard:1", "3"}, Case{"classic:hard:1", "4"}}) {
        test::GameRun game{"pb-dodge"};
        const nlohmann::json r =
            game.Run({"--seed", c.seed, "--play", c.level, "--autoplay", "--seconds", "400"});
        ASSERT_TRUE(r.is_object()) << c.level;
        const nlohmann::json& pickups = r["pickups"];
        EXPECT_GT(pickups["Bomb"]["dropped"].get<int>() + pickups["PaddleSizeShrink"]["dropped"].get<int>(),
                  0)
            << c.level << " seed " << c.seed << " must drop punishments to show anything";
        EXPECT_EQ(pickups["Bomb"]["caught"], 0) << c.level << " seed " << c.seed;
        EXPECT_EQ(pickups["PaddleSizeShrink"]["caught"], 0) << c.level << " seed " << c.seed;
        EXPECT_EQ(r["play"]["lifes"], 3) << c.level << " seed " << c.seed;
    }
}

// The person bot, late and a little off, still clears the first level, and says when play started,
// when the last twentieth of the bricks was reached and when the last brick went, in that order.
TEST(AutoplayPerson, ClearsTheFirstLevelAndLogsWhenItsLastBricksCame) {
    test::GameRun game{"pb-person"};
    const nlohmann::json r =
        game.Run({"--seed", "1", "--play", "classic:easy:1", "--autoplay", "person", "--seconds", "1500"});
    ASSERT_TRUE(r.is_object());
    EXPECT_EQ(r["play"]["outcome"], "won");
    std::ifstream log(game.Folder() / "pixelbricks.log");
    std::vector<double> moments;
    for (std::string line; std::getline(log, line);) {
        for (const char* milestone : {"autoplay: play starts at ", "autoplay: the last twentieth (",
                                      "autoplay: the last brick goes at "}) {
            const size_t at = line.find(milestone);
            if (at == std::string::npos) continue;
            const size_t number = line.find(" at ", at + 10);
            moments.push_back(std::stod(line.substr(number + 4)));
        }
    }
    ASSERT_EQ(moments.size(), 3u) << "each milestone once";
    EXPECT_LT(moments[0], moments[1]);
    EXPECT_LT(moments[1], moments[2]);
}

// Every second of play the bot says how many balls are in play, how many bricks stand and which
// frame it is, by which a measurement with many balls checks its count and its frame rate: one ball at the
// launch, four a second later with a plus-three booster bought in between, the bricks going down as they
// break.
TEST_F(AutoplayRun, LogsTheBallsInPlayAndTheBricksStandingEverySecond) {
    {
        engine::SqlitePrefs prefs(game_.Folder() / engine::SqlitePrefs::DefaultFileName);
        prefs.SetInt("FirstTime", 1);
        prefs.SetInt("starsCount", 100);
    }
    const nlohmann::json r = Run({"--seed", "3", "--play", "classic:easy:1", "--autoplay", "--seconds", "16",
                                  "--press", "plusThreePowerup@7.5"});
    ASSERT_TRUE(r.is_object());
    std::ifstream log(game_.Folder() / "pixelbricks.log");
    std::vector<std::pair<double, int>> balls;
    std::vector<int> bricks;
    std::vector<long> frames;
    for (std::string line; std::getline(log, line);) {
        const size_t at = line.find("autoplay: in play at ");
        if (at == std::string::npos) continue;
        const size_t colon = line.find(" s: ", at);
        const size_t comma = line.find(" balls, ", colon);
        const size_t frame = line.find(" bricks, frame ", comma);
        ASSERT_NE(frame, std::string::npos) << line;
        balls.emplace_back(std::stod(line.substr(at + 21)), std::stoi(line.substr(colon + 4)));
        bricks.push_back(std::stoi(line.substr(comma + 8)));
        frames.push_back(std::stol(line.substr(frame + 15)));
    }
    ASSERT_GE(balls.size(), 5u);
    for (size_t i = 1; i < balls.size(); ++i) {
        EXPECT_NEAR(balls[i].first - balls[i - 1].first, 1.0, 0.02) << "a line a second";
        EXPECT_LE(bricks[i], bricks[i - 1]);
        EXPECT_EQ(frames[i] - frames[i - 1], 60) << "a second of the manual clock's frames";
    }
    EXPECT_NEAR(balls[0].first, 7.1, 0.1) << "play starts";
    EXPECT_EQ(balls[0].second, 1);
    EXPECT_EQ(balls[1].second, 4) << "the bought three";
    EXPECT_LT(bricks.back(), bricks.front());
}
