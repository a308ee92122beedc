// Reward data as authored in scene files is checked when the file loads: a bad entry is refused
// with one error line naming the file, the object and the field, a safe value takes its place,
// and the scene loads on. Each case used to pay nothing for a claim, pay the buyer, or overflow.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/state/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/core/SceneLoader.h"
#include "platform/widgets/PrizeWheel.h"
#include "popups/LocalNotifications.h"
#include "rewards/ChestData.h"
#include "rewards/DailyBonusHandler.h"
#include "rewards/GiftBoxRewardHandler.h"
#include "rewards/SkinsSelection.h"
#include "rewards/SpinWheel.h"
#include "shell/ShellTest.h"
#include "ui/BoosterPrice.h"

namespace rewards_tests {
namespace {

using namespace _0_Quarrion::Scripts;

// One parameterized case: a single bad component and the error lines its load must give. The texts
// in refusals leave out the leading file and object, which the test puts in front itself.
struct BadData {
    const char* name;
    const char* component;              // one component of the object "Thing"
    std::vector<std::string> refusals;  // the error lines it must give, in any order
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of BadData. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BadData& data, std::ostream* out) {
    *out << data.name;
}

// Serves both the TEST_P cases and a plain TEST_F below. GetParam has a value only in a
// parameterized test, so a TEST_F on this fixture must not call it.
class AuthoredRewardData : public shell_tests::ShellTest, public ::testing::WithParamInterface<BadData> {
protected:
    // The scene is emptied here, in the derived destructor, because the base fixture and the
    // engine it supplies are still alive at this point.
    ~AuthoredRewardData() override { Clear(); }
    void Clear() {
        for (engine::Object* root : engine.GetScene().Roots()) engine.GetScene().Destroy(*root);
        // No frame runs between two loads, so the destroyed objects are flushed by hand before the
        // next scene is built.
        engine.GetScene().FlushDestroyed();
    }
    // A fresh scene of the wheel and one object "Thing" with `component`.
    engine::Object& Load(const std::string& component) {
        // A test may load several scenes in a row. Clearing first keeps the lookup below from
        // meeting an earlier "Thing", but it also means that a reference taken from one Load must
        // not be used after the next.
        Clear();
        // The component text is pasted unescaped into the array, so it must be a valid JSON
        // object; otherwise parse throws and the test fails there. The wheel is present in each
        // scene but matters only to a component that refers to it. Its four pieces are one good
        // prize, one unknown kind, one negative amount and one blank.
        const nlohmann::json scene = nlohmann::json::parse(
            R"({"objects": [{"name": "Wheel", "components": [{"type": "PrizeWheel", "pieces": [
                    {"label": "Stars", "amount": 10, "chance": 1}, {"label": "Gems", "amount": 5, "chance": 1},
                    {"label": "Keys", "amount": -2, "chance": 1}, {"label": "Nothing", "amount": 0, "chance": 1}]}]},
                {"name": "Thing", "components": [)" +
            component + "]}]}");
        // The scene is passed as already parsed JSON, and the path given beside it is the one the
        // expected error lines begin with.
        engine::SceneLoader::LoadScene(engine.GetScene(), scene, "assets/scenes/Bad.json");
        return *engine.GetScene().FindByPath("Thing");
    }
    // Compares whole lines for equality, not parts of them, so a changed word in a message fails
    // the test. The position of the line among the other errors does not matter.
    bool Logged(const std::string& line) const {
        const auto errors = log.Sink().Texts(engine::LogLevel::Error);
        return std::find(errors.begin(), errors.end(), line) != errors.end();
    }
};

// Asks only that each listed line is present; further error lines do not fail a case. EXPECT
// rather than ASSERT lets one run report each line that is missing.
TEST_P(AuthoredRewardData, EachBadEntryIsRefusedWithItsFileObjectAndField) {
    Load(GetParam().component);
    for (const std::string& refusal : GetParam().refusals) {
        // For the SkinPrice case the full line is "assets/scenes/Bad.json: Thing:
        // SkinsSelection.price: -350 is below 0; items are not sold for diamonds".
        EXPECT_TRUE(Logged("assets/scenes/Bad.json: Thing: " + refusal)) << refusal;
    }
}

// Holds three separate faults: seven kinds against eight amounts, the unknown kind "Gems" at index
// 1, and the amount -10 at index 2, whose kind is a good one. Both tests of this fixture load it,
// so a change here affects the expected lines and the expected list of kinds alike.
constexpr const char* kDays = R"({"type": "DailyBonusHandler",
    "DayRewardKinds": ["Stars", "Gems", "Diamonds", "Stars", "Stars", "Stars", "Stars"],
    "DayRewardAmounts": [20, 30, -10, 50, 20, 80, 30, 50]})";

// Indexes in the messages count from 0. The two chest cases show that the line names the field at
// fault: name for an unknown kind, amount for a negative one. 8785 hours is just one above the
// limit of 8784, which is 366 days of 24 hours, and 2147483647 is the largest 32-bit value. The
// wheel's faults are reported under "Thing", since it is the SpinWheel there that refers to the
// wheel.
INSTANTIATE_TEST_SUITE_P(
    Cases, AuthoredRewardData,
    ::testing::Values(
        BadData{
            "Daily",
            kDays,
            {"DailyBonusHandler.DayRewardKinds: has 7 entries for the 8 days; the days without one cannot "
             "be claimed",
             "DailyBonusHandler.DayRewardKinds[1]: \"Gems\" is not \"Stars\" or \"Diamonds\"; that day "
             "cannot "
             "be claimed",
             "DailyBonusHandler.DayRewardAmounts[2]: -10 is below 0; that day cannot be claimed"}},
        BadData{"SkinPrice",
                R"({"type": "SkinsSelection", "price": -350})",
                {"SkinsSelection.price: -350 is below 0; items are not sold for diamonds"}},
        BadData{"BoosterPrice",
                R"({"type": "BoosterPrice", "stars": -3, "diamonds": -350})",
                {"BoosterPrice.stars: -3 is below 0; it is shown as 0",
                 "BoosterPrice.diamonds: -350 is below 0; it is shown as 0"}},
        BadData{
            "ChestKind",
            R"({"type": "ChestData", "name": "Gems", "amount": 5})",
            {"ChestData.name: the chest pays 5 \"Gems\": a chest pays \"Stars\" or \"Diamonds\", 0 or more; "
             "it cannot be opened"}},
        BadData{
            "ChestAmount",
            R"({"type": "ChestData", "name": "Stars", "amount": -5})",
            {"ChestData.amount: the chest pays -5 \"Stars\": a chest pays \"Stars\" or \"Diamonds\", 0 or "
             "more; it cannot be opened"}},
        BadData{"RewardButton",
                R"({"type": "RewardedAds", "myRewardType": 0, "rewardValue": -100, "itemNum": -1})",
                {"RewardedAds.rewardValue: -100 is below 0; the button pays 0",
                 "RewardedAds.itemNum: -1 names no skin; it is item 0"}},
        BadData{"Gift",
                R"({"type": "GiftBoxRewardHandler", "GiftAmount": [25, -50, 100],
                    "CoinPilesSprite": ["star_pile_0", "star_pile_1", "star_pile_2"]})",
                {"GiftBoxRewardHandler.GiftAmount[1]: -50 is below 0; that gift is never drawn"}},
        BadData{
            "ReminderDurations",
            R"({"type": "LocalNotifications", "notificationDurations": [24, 8785, 0, 2147483647]})",
            {"LocalNotifications.notificationDurations[1]: 8785 hours is not from 1 to 8784 (a year); it is "
             "left out of the series",
             "LocalNotifications.notificationDurations[3]: 2147483647 hours is not from 1 to 8784 (a year); "
             "it is left out of the series"}},
        BadData{"WheelPieces",
                R"({"type": "SpinWheel", "wheel": "Wheel"})",
                {"SpinWheel.wheel: Wheel piece 1 (\"Gems\", 5): a piece pays \"Stars\", \"Keys\" or "
                 "\"Diamonds\", 0 or more, or is \"Nothing\" of 0; it is never drawn",
                 "SpinWheel.wheel: Wheel piece 2 (\"Keys\", -2): a piece pays \"Stars\", \"Keys\" or "
                 "\"Diamonds\", 0 or more, or is \"Nothing\" of 0; it is never drawn"}}),
    shell_tests::CaseName());

// What takes the place of each refused entry: a day that cannot be claimed, a piece never drawn, a
// gift left out of the draw, a reminder left out of the series.
TEST_F(AuthoredRewardData, ARefusedEntryGivesWayToASafeValue) {
    // Each block finishes its checks before the next Load, which destroys the object this
    // reference belongs to.
    const auto& bonus = *Load(kDays).GetComponent<DailyBonusHandler>();
    // An empty kind marks a day that cannot be claimed. Index 1 had the unknown kind, index 2 is
    // emptied because of its amount although "Diamonds" is a valid kind, and index 7 is added for
    // the day that had no entry, which brings the list to eight.
    EXPECT_EQ(bonus.DayRewardKinds,
              (std::vector<std::string>{"Stars", "", "", "Stars", "Stars", "Stars", "Stars", ""}));
    auto& gift = *Load(R"({"type": "GiftBoxRewardHandler", "GiftAmount": [25, -50, 100],
                           "CoinPilesSprite": ["star_pile_0", "star_pile_1", "star_pile_2"]})")
                      .GetComponent<GiftBoxRewardHandler>();
    // The amounts and the sprites are parallel lists, so the refused index has to leave both. If
    // only the amount went, 100 would move to index 1 and be paired with the sprite of the refused
    // gift.
    EXPECT_EQ(gift.GiftAmount, (std::vector<int>{25, 100}));
    EXPECT_EQ(gift.CoinPilesSprite.size(), 2u);
    auto& wheelPage = *Load(R"({"type": "SpinWheel", "wheel": "Wheel"})").GetComponent<SpinWheel>();
    // Unlike a gift, a refused piece stays in the list with its chance set to 0, so the pieces
    // after it keep their indexes. Piece 1 is refused for its kind, and piece 2 for its amount, as
    // "Keys" itself is accepted.
    EXPECT_EQ(wheelPage.wheel->pieces[0].chance, 1);
    EXPECT_EQ(wheelPage.wheel->pieces[1].chance, 0);
    EXPECT_EQ(wheelPage.wheel->pieces[2].chance, 0);
    EXPECT_EQ(wheelPage.wheel->pieces[3].chance, 1) << "a blank piece is the wheel's own";
    auto& reminders = *Load(R"({"type": "LocalNotifications", "notificationDurations": [24, 8785, 48]})")
                           .GetComponent<LocalNotifications>();
    // Only the entry over the limit is dropped; those around it keep their values and their order.
    EXPECT_EQ(reminders.notificationDurations, (std::vector<int32_t>{24, 48}));
}

// A booster's price or a video's amount bound on a button is checked when the scene loads: one line
// naming the file, the button, the method and the value; the press buys or pays nothing.
struct BadBoundAmount {
    const char* name;
    // When empty, the button gets no BoosterPrice at all, so there is no shown price to compare
    // the bound amount with.
    std::optional<int> shownStars;  // the stars of a BoosterPrice on the button
    // A method of UIManager, used both in the button's binding and in the expected error line.
    const char* method;
    int amount;  // bound on the button "Thing" to the page manager "Manager"
    // Only the end of the error line; the test puts the file, the button and the method before it.
    const char* refusal;
};

void PrintTo(const BadBoundAmount& data, std::ostream* out) {
    *out << data.name;
}

// Loads a page manager and one button bound to it. Load does not clear the scene first, so a test
// should call it just once.
class BoundAmounts : public shell_tests::ShellTest, public ::testing::WithParamInterface<BadBoundAmount> {
protected:
    ~BoundAmounts() override {
        for (engine::Object* root : engine.GetScene().Roots()) engine.GetScene().Destroy(*root);
        engine.GetScene().FlushDestroyed();
    }
    // Returns the error lines the log holds after the load, without filtering them by object or by
    // component. The argument may list several components separated by commas, because it is
    // pasted between the array's brackets.
    std::vector<std::string> Load(const std::string& components) {
        const nlohmann::json scene = nlohmann::json::parse(
            R"({"objects": [{"name": "Manager", "components": [{"type": "UIManager"}]},
                            {"name": "Thing", "components": [)" +
            components + "]}]}");
        engine::SceneLoader::LoadScene(engine.GetScene(), scene, "assets/scenes/Bad.json");
        return log.Sink().Texts(engine::LogLevel::Error);
    }
};

TEST_P(BoundAmounts, EachBadAmountIsRefusedWithItsFileButtonMethodAndValue) {
    const BadBoundAmount& bad = GetParam();
    // The trailing comma belongs to this part, so that the button can follow directly; with no
    // price the string is empty and the button stands alone. The test is whether a price was
    // given, not whether it differs from 0.
    const std::string shown =
        bad.shownStars ? R"({"type": "BoosterPrice", "stars": )" + std::to_string(*bad.shownStars) + "}, "
                       : "";
    // The Bomb case yields a BoosterPrice with stars -8, followed by a Button whose onClick calls
    // BombCheck on "Manager" with the argument -8.
    const std::string button = R"({"type": "Button", "onClick": [{"target": "Manager", "method": ")" +
                               std::string(bad.method) + R"(", "argument": )" + std::to_string(bad.amount) +
                               "}]}";
    // Contains is used because a case can log more than one error: in Bomb the shown price of -8
    // is itself below 0, which BoosterPrice reports with a line of its own.
    EXPECT_THAT(Load(shown + button),
                ::testing::Contains(std::string("assets/scenes/Bad.json: Thing: UIManager.") + bad.method +
                                    ": " + bad.refusal));
}

// The amounts below 0 are refused with or without a shown price. PriceNotShown is the one case
// with a valid amount, 3, refused because the button shows 8. The lowest int is written as
// -2147483647 - 1 because the literal 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundAmounts,
    ::testing::Values(BadBoundAmount{"Multiplier", std::nullopt, "MultiplierCheck", -6,
                                     "-6 is below 0; the button buys nothing"},
                      BadBoundAmount{"PlusThree", std::nullopt, "PlusThreeCheck", -3,
                                     "-3 is below 0; the button buys nothing"},
                      BadBoundAmount{"Paddle", std::nullopt, "PaddleCheck", -5,
                                     "-5 is below 0; the button buys nothing"},
                      BadBoundAmount{"PaddleSize", std::nullopt, "PaddleSizeCheck", -1,
                                     "-1 is below 0; the button buys nothing"},
                      BadBoundAmount{"Bomb", -8, "BombCheck", -8, "-8 is below 0; the button buys nothing"},
                      BadBoundAmount{"DeletePixel", std::nullopt, "DeletePixelCheck", -2147483647 - 1,
                                     "-2147483648 is below 0; the button buys nothing"},
                      BadBoundAmount{"PriceNotShown", 8, "BombCheck", 3,
                                     "3 is not the 8 stars its BoosterPrice shows; the button buys nothing"},
                      BadBoundAmount{"VideoStars", std::nullopt, "WatchVideoToGetStars", -5,
                                     "-5 is below 0; the button pays nothing"},
                      BadBoundAmount{"VideoDiamonds", std::nullopt, "WatchVideoToGetDiamonds", -50,
                                     "-50 is below 0; the button pays nothing"}),
    shell_tests::CaseName());

// Covers the accepted edge of both rules: a price equal to the 6 stars shown, and a video amount
// of 0, since only values below 0 are refused. The video's 0 also differs from the shown 6 without
// an error, so the comparison with BoosterPrice does not extend to it.
TEST_F(BoundAmounts, AmountsAsShownAreTakenWithoutAWord) {
    EXPECT_THAT(Load(R"({"type": "BoosterPrice", "stars": 6}, {"type": "Button", "onClick": [
                         {"target": "Manager", "method": "MultiplierCheck", "argument": 6},
                         {"target": "Manager", "method": "WatchVideoToGetStars", "argument": 0}]})"),
                ::testing::IsEmpty());
}

}  // namespace
}  // namespace rewards_tests
