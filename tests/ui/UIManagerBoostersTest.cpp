/*
 * Boosters are bought with stored stars by calling the manager's check methods with a price, and
 * the outcome is read from the play field: balls, tags, scale, bricks and labels. Play stores a
 * balance and runs a frame before purchases begin. Three parameterized suites cover which boosters
 * a difficulty offers, what a purchase does at the edges of its price, and how many multiplier
 * purchases a level allows. The single tests check that purchases work on the stored balance, even
 * when it changed after play began.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/play/PlayField.h"
#include "game/state/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/random/ScopedRandom.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/AdManager.h"
#include "ui/BoosterPrice.h"

namespace _0_Quarrion::Scripts::play_tests {
namespace {

using Difficulty = _0_Quarrion::Scripts::LevelDifficulty;

constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kWhite{1, 1, 1, 1};

// The play field with the booster panel's six buttons and the four holders hidden until offered.
class BoosterTest : public PlayField {
public:
    // The panel is wired by hand here, since the field is built in code and has no scene file to
    // fill these members.
    BoosterTest() {
        ui_->multiplierPowerup = &MakeButton("multiplierPowerup");
        ui_->plusThreePowerup = &MakeButton("plusThreePowerup");
        ui_->bottomColliderPowerup = &MakeButton("bottomColliderPowerup");
        ui_->scalePaddlePowerup = &MakeButton("scalePaddlePowerup");
        ui_->tntPowerup = &MakeButton("tntPowerup");
        ui_->deletePixelPowerup = &MakeButton("deletePixelPowerup");
        // The holders start inactive, so Offered() reports just what ActivatePowerupButtons
        // switched on.
        for (auto* holder :
             {&ui_->bottomColliderButton, &ui_->sizeIncrButton, &ui_->tntButton, &ui_->deletePixelButton}) {
            *holder = &engine_.GetScene().CreateObject("Holder");
            (*holder)->SetActive(false);
        }
        bottom_ = &engine_.GetScene().CreateObject("Bottom");
        // The tag is how the shield is seen: buying it turns "Kill" into "Untagged".
        bottom_->SetTag("Kill");
        player_->bottomCollider = bottom_;
        player_->bomb = {engine::TemplateLibrary::Instance().Get("Bomb")};
        player_->maxBallsCount = 12;
        // Two bricks are needed so that deleting one leaves exactly one, which is what the
        // DeletePixel case looks for.
        brick_ = &Brick({0, 10, 0});
        Brick({1, 10, 0});
    }

    engine::Button& MakeButton(const std::string& name) {
        engine::Object& object = engine_.GetScene().CreateObject(name);
        // The image sits on the same object as the button, where MultiplierTint looks for the
        // colour.
        object.AddComponent<engine::Image>();
        return object.AddComponent<engine::Button>();
    }
    // Starts play with `stars` to spend.
    void Play(int stars) {
        // The balance is stored before the frame runs, so play starts with these stars already
        // there.
        GameEnums::StarsCount(stars);
        Frames(1);
    }
    // The order here must match the order of OfferCase::offered, since the two vectors are
    // compared whole.
    std::vector<bool> Offered() const {
        return {ui_->bottomColliderButton->ActiveSelf(), ui_->sizeIncrButton->ActiveSelf(),
                ui_->tntButton->ActiveSelf(), ui_->deletePixelButton->ActiveSelf()};
    }
    engine::Color MultiplierTint() const {
        return ui_->multiplierPowerup->GetObject().GetComponent<engine::Image>()->color;
    }

    // A fixed seed makes the random draws the same in each run.
    engine::ScopedRandom random_{3};
    engine::Object* bottom_ = nullptr;
    engine::Object* brick_ = nullptr;
};

struct OfferCase {
    Difficulty difficulty;
    std::vector<bool> offered;  // bottom collider, paddle size, TNT, delete pixel
};

// GoogleTest finds this function by the argument's type and uses it to describe the case in its
// messages instead of dumping bytes.
void PrintTo(const OfferCase& c, std::ostream* os) {
    *os << NameOf(c.difficulty);
}

class OfferTest : public BoosterTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, ShowsTheTwoBoostersOfTheDifficulty) {
    UIManager::levelDifficulty = GetParam().difficulty;
    ui_->ActivatePowerupButtons();
    EXPECT_EQ(Offered(), GetParam().offered);
}

// With no difficulty chosen the offer is the same as for Hard.
INSTANTIATE_TEST_SUITE_P(Difficulties, OfferTest,
                         ::testing::Values(OfferCase{Difficulty::Easy, {true, true, false, false}},
                                           OfferCase{Difficulty::Medium, {true, false, false, true}},
                                           OfferCase{Difficulty::Hard, {false, false, true, true}},
                                           OfferCase{Difficulty::none, {false, false, true, true}}));

struct BuyCase {
    const char* name;
    // Presses the booster at the given price. The price is passed in, so one case serves the
    // exact, short and zero balances.
    std::function<void(UIManager&, int)> check;
    // Looks for the booster's mark on the play field. It must be false before the purchase, or the
    // too-few-stars test would fail.
    std::function<bool(BoosterTest&)> effectSeen;
};

void PrintTo(const BuyCase& c, std::ostream* os) {
    *os << c.name;
}

class BuyTest : public BoosterTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyTest, TheExactPriceBuysTheEffectAndLeavesNoStarsStored) {
    // The header label is made in this test alone; the other purchase tests run without one.
    ui_->starCountText = &engine_.GetScene().CreateObject("HeaderStars").AddComponent<engine::Text>();
    Play(7);
    GetParam().check(*ui_, 7);
    EXPECT_TRUE(GetParam().effectSeen(*this));
    // 7 stars less a price of 7 leave 0, so a balance equal to the price is enough.
    EXPECT_EQ(GameEnums::StarsCount(), 0);
    EXPECT_EQ(starsLabel_->text, ": 0");
    EXPECT_EQ(ui_->starCountText->text, " : 0") << "the header shows the same balance";
}

TEST_P(BuyTest, TooFewStarsChangeNothing) {
    // 6 stars against a price of 7 is the nearest miss.
    Play(6);
    GetParam().check(*ui_, 7);
    EXPECT_FALSE(GetParam().effectSeen(*this));
    EXPECT_EQ(GameEnums::StarsCount(), 6);
    EXPECT_EQ(starsLabel_->text, ": 6");
    // A refused press must not count as a multiplier purchase either.
    EXPECT_EQ(ui_->multiplierClicks, 0);
}

TEST_P(BuyTest, APriceOfNothingAlwaysBuys) {
    // A balance of 0 covers a price of 0, so an empty balance alone does not refuse a purchase.
    Play(0);
    GetParam().check(*ui_, 0);
    EXPECT_TRUE(GetParam().effectSeen(*this));
    EXPECT_EQ(GameEnums::StarsCount(), 0);
}

// PlusThree expects exactly 4 balls, the one in play and three more, while Multiplier asks only
// for more than one. PaddleCheck is the shield and acts on the bottom object; the paddle's width
// belongs to PaddleSizeCheck.
INSTANTIATE_TEST_SUITE_P(
    Boosters, BuyTest,
    ::testing::Values(BuyCase{"Multiplier", [](UIManager& ui, int price) { ui.MultiplierCheck(price); },
                              [](BoosterTest& t) { return t.BallsInPlay() > 1; }},
                      BuyCase{"PlusThree", [](UIManager& ui, int price) { ui.PlusThreeCheck(price); },
                              [](BoosterTest& t) { return t.BallsInPlay() == 4; }},
                      BuyCase{"Shield", [](UIManager& ui, int price) { ui.PaddleCheck(price); },
                              [](BoosterTest& t) { return t.bottom_->CompareTag("Untagged"); }},
                      BuyCase{
                          "PaddleSize", [](UIManager& ui, int price) { ui.PaddleSizeCheck(price); },
                          [](BoosterTest& t) { return t.paddle_->GetTransform().LocalScale().x == 1.5f; }},
                      BuyCase{"Bomb", [](UIManager& ui, int price) { ui.BombCheck(price); },
                              [](BoosterTest& t) { return t.engine_.GetScene().Find("Bomb") != nullptr; }},
                      BuyCase{"DeletePixel", [](UIManager& ui, int price) { ui.DeletePixelCheck(price); },
                              [](BoosterTest& t) { return t.level_->colorCellsList.size() == 1; }}));

struct LimitCase {
    Difficulty difficulty;
    int lastPurchase;  // 0: no limit
};

void PrintTo(const LimitCase& c, std::ostream* os) {
    *os << NameOf(c.difficulty);
}

class MultiplierLimitTest : public BoosterTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(MultiplierLimitTest, TheLastPurchaseOfTheLevelGoesThroughThenGreysTheButton) {
    UIManager::levelDifficulty = GetParam().difficulty;
    Play(100);
    // Where there is no limit, ten presses are tried. They cost 20 of the 100 stars, so a button
    // that stops working cannot be put down to an empty balance.
    const int presses = GetParam().lastPurchase > 0 ? GetParam().lastPurchase : 10;
    for (int i = 1; i <= presses; ++i) {
        ASSERT_TRUE(ui_->multiplierPowerup->IsInteractable()) << "purchase " << i;
        ui_->MultiplierCheck(2);
        EXPECT_EQ(GameEnums::StarsCount(), 100 - 2 * i);
        // The count starts at 1, so a lastPurchase of 0 never matches and the button stays white
        // throughout. For Hard it matches at the third press, with 94 stars left.
        const bool spent = i == GetParam().lastPurchase;
        EXPECT_EQ(MultiplierTint(), spent ? kGrey : kWhite) << "purchase " << i;
        EXPECT_EQ(ui_->multiplierPowerup->IsInteractable(), !spent) << "purchase " << i;
        // The button's own flag stays set even when the limit blocks it, so IsInteractable() is
        // the one to ask.
        EXPECT_TRUE(ui_->multiplierPowerup->interactable);
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, MultiplierLimitTest,
                         ::testing::Values(LimitCase{Difficulty::Hard, 3}, LimitCase{Difficulty::Medium, 6},
                                           LimitCase{Difficulty::Easy, 0}));

TEST_F(BoosterTest, APressWithoutEnoughStarsDoesNotCountTowardTheLimit) {
    UIManager::levelDifficulty = Difficulty::Hard;
    // Four stars pay for two presses at 2 each. The third is refused and must leave the count at
    // 2, one short of the limit of 3 on Hard.
    Play(4);
    ui_->MultiplierCheck(2);
    ui_->MultiplierCheck(2);
    ui_->MultiplierCheck(2);
    EXPECT_EQ(ui_->multiplierClicks, 2);
    EXPECT_TRUE(ui_->multiplierPowerup->IsInteractable());

    // With 2 more stars the next press is the real third purchase, and that one closes the button.
    GameEnums::StarsCount(2);
    ui_->MultiplierCheck(2);
    EXPECT_FALSE(ui_->multiplierPowerup->IsInteractable());
    EXPECT_EQ(GameEnums::StarsCount(), 0);
}

TEST_F(BoosterTest, StarsWonForAVideoDuringPlayAreSpentAndNotOverwrittenByTheNextPurchase) {
    engine::Object& shellObject = engine_.GetScene().CreateObject("Shell");
    // On an inactive object the component's start-up hooks do not run, so Instance is set by hand
    // below.
    shellObject.SetActive(false);
    AdManager& shell = shellObject.AddComponent<AdManager>();
    AdManager::Instance = &shell;
    Play(10);
    // This only asks for the stars; they are paid when the video reports success, giving 10 + 5 =
    // 15. A purchase working from the balance at the start of play would then store 7 instead of
    // 12.
    ui_->WatchVideoToGetStars(5);
    shell.VideoWatchedSuccessfully(true);
    EXPECT_EQ(GameEnums::StarsCount(), 15);
    EXPECT_EQ(starsLabel_->text, ": 15");
    ui_->PlusThreeCheck(3);
    EXPECT_EQ(GameEnums::StarsCount(), 12);
    // The pointer is static and would outlive the scene that owns the object.
    AdManager::Instance = nullptr;
}

TEST_F(BoosterTest, StarsPaidElsewhereAfterThePlayBeganAreKeptByAPurchaseAndACatch) {
    Play(10);
    GameEnums::AddStars(20);  // the daily bonus, a chest, a gift: any payment after the level started
    ui_->PlusThreeCheck(3);
    // 10 + 20 - 3 = 27. A balance remembered from the start of play would give 7 and lose the
    // payment.
    EXPECT_EQ(GameEnums::StarsCount(), 27);
    EXPECT_EQ(starsLabel_->text, ": 27") << "the label shows the stored balance";
    GameEnums::AddStars(5);
    // 27 + 5 = 32, so this price takes everything and fails if any payment was missed.
    ui_->PaddleCheck(32);
    EXPECT_EQ(GameEnums::StarsCount(), 0) << "the whole stored balance is there to spend";
}

// What the balance cannot pay for is dimmed, and a press on it is answered with a shake that ends
// where the button rests; once the stars are there the button looks whole again.
TEST_F(BoosterTest, ABoosterTheBalanceCannotPayIsDimmedAndAPressOnItShakes) {
    engine::Object& button = ui_->plusThreePowerup->GetObject();
    // A resting place away from the origin shows that the shake returns to where the button was
    // and not to zero.
    button.GetTransform().SetLocalPosition({30, 18, 0});
    BoosterPrice& price = button.AddComponent<BoosterPrice>();
    price.stars = 3;
    Play(2);
    Frames(1);
    auto* image = button.GetComponent<engine::Image>();
    EXPECT_TRUE(image->color == price.dimmed);
    ui_->PlusThreeCheck(3);
    // Three frames land in the middle of the shake; the twenty that follow are enough for it to
    // end.
    Frames(3);
    EXPECT_EQ(GameEnums::StarsCount(), 2) << "nothing bought";
    EXPECT_NE(button.GetTransform().LocalPosition().x, 30) << "shaking";
    Frames(20);
    // The comparison is exact, so repeated shakes cannot make the button drift.
    EXPECT_EQ(button.GetTransform().LocalPosition(), (engine::Vec3{30, 18, 0}));
    GameEnums::StarsCount(3);
    Frames(1);
    EXPECT_TRUE(image->color == kWhite);
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::play_tests
