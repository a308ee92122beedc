// The paddle catching pickups: each kind's counters, buzz and effect, stars kept in the saved
// balance, a heart's life and icon, and the falling pickups cleared by a lost life or a win.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/powerups/DropField.h"
#include "game/state/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/device/RecordingDevices.h"
#include "platform/device/Vibrator.h"

namespace _0_Quarrion::Scripts::powerup_tests {
namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};

class PickupCatch : public DropField {
public:
    PickupCatch() {
        player_->bottomCollider = bottom_;
        // The bomb template carries a tag of its own, so that the TNT case can find the spawned
        // object by that tag.
        player_->bomb = {&engine::TemplateLibrary::Instance().Add(
            "StandInBomb", {{"name", "Bomb"}, {"tag", "StandInBomb"}})};
        MakePools();
    }

    // A pickup of `kind` just above the paddle, falling onto it.
    engine::Object& Fall(PowerUp kind) {
        // The pickup is made straight from the template and not taken from a pool, so a test can
        // drop a kind without touching the queues. A catch switches it off and does not destroy
        // it, which keeps the returned reference usable for the checks afterwards.
        engine::Object& pickup = engine::TemplateLibrary::Instance().Get("Pickup")->Instantiate(
            engine_.GetScene(), {0, play_tests::kPaddleY + 6, 0}, 0, &pickups_->GetTransform());
        // The template has no kind of interest here; writing it on the instance, before any frame
        // runs, lets one template serve for each kind.
        pickup.GetComponent<PowerUpType>()->myPowerUpType = kind;
        return pickup;
    }

    float PaddleWidth() const { return paddle_->GetTransform().LocalScale().x; }

    engine::ScopedRandom seeded_{7};  // the effects draw their angles
    engine::ScopedDevice<engine::RecordingVibrator> vibrator_;
};

// What one catch must leave behind, starting from 5 counted pickups and 2 multipliers. The buzzes
// are compared as a whole list in order: a catch gives 25, and the bomb adds a 50 for its
// punishment.
struct Caught {
    PowerUp kind;
    int powerUps;     // counted pickups falling afterwards, from 5
    int multipliers;  // from 2
    std::vector<int64_t> buzzes;
};

void PrintTo(const Caught& c, std::ostream* os) {
    *os << NameOf(c.kind);
}

class CaughtKind : public PickupCatch, public ::testing::WithParamInterface<Caught> {};

// Drops one pickup of the kind onto the paddle and checks first what the kinds have in common,
// then the effect of its own. Both counters start well above zero, so a kind that lowers the wrong
// one shows up: a multiplier must leave 4 and 1, a plus-three 4 and 2.
TEST_P(CaughtKind, LowersItsCountersBuzzesAndRunsItsEffect) {
    const Caught& c = GetParam();
    drops_->powerUpCount = 5;
    drops_->multiplierCount = 2;
    player_->gameOn = true;  // balls in play: the bomb punishment costs a life and nothing else
    // Two bricks, so that DeletePixel has one to remove and leaves one to count.
    Brick({30, 30, 0});
    Brick({-30, 30, 0});
    // Measured before the catch, because the size pickups are checked as a change of 0.5 from this
    // width.
    const float width = PaddleWidth();
    engine::Object& pickup = Fall(c.kind);
    Frames(20);
    EXPECT_FALSE(pickup.ActiveSelf());
    EXPECT_EQ(drops_->powerUpCount, c.powerUps);
    EXPECT_EQ(drops_->multiplierCount, c.multipliers);
    EXPECT_EQ(vibrator_->vibrations, c.buzzes);
    EXPECT_EQ(PickupTally::Of(c.kind).caught, 1);
    switch (c.kind) {
        case PowerUp::PlusThree:
            // The ball already in play and the three new ones.
            EXPECT_EQ(BallsInPlay(), 4);
            break;
        case PowerUp::MultiplyThree:
            EXPECT_GT(BallsInPlay(), 1);
            break;
        case PowerUp::PaddleSizeIncr:
            EXPECT_FLOAT_EQ(PaddleWidth(), width + 0.5f);
            break;
        case PowerUp::PaddleSizeShrink:
            EXPECT_FLOAT_EQ(PaddleWidth(), width - 0.5f);
            break;
        case PowerUp::EnableBottomCollider:
            EXPECT_TRUE(bottom_->CompareTag("Untagged"));
            break;
        case PowerUp::Bomb:
            EXPECT_EQ(player_->lifes, 2);
            break;
        case PowerUp::TNT:
            EXPECT_NE(engine_.GetScene().FindWithTag("StandInBomb"), nullptr);
            break;
        case PowerUp::DeletePixel:
            EXPECT_EQ(level_->colorCellsList.size(), 1u);
            break;
        // A kind added to the list without a check of its own fails here instead of passing on the
        // counters alone.
        default:
            FAIL() << "no effect to look at";
    }
}

// A multiplier lowers both counters; every other counted kind only the number falling.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CaughtKind,
    ::testing::Values(Caught{PowerUp::PlusThree, 4, 2, {25}}, Caught{PowerUp::MultiplyThree, 4, 1, {25}},
                      Caught{PowerUp::PaddleSizeIncr, 4, 2, {25}},
                      Caught{PowerUp::EnableBottomCollider, 4, 2, {25}},
                      Caught{PowerUp::PaddleSizeShrink, 4, 2, {25}}, Caught{PowerUp::Bomb, 4, 2, {25, 50}},
                      Caught{PowerUp::TNT, 4, 2, {25}}, Caught{PowerUp::DeletePixel, 4, 2, {25}}),
    [](const auto& info) { return std::string(NameOf(info.param.kind)); });

// The catch writes the saved balance straight away, 40 to 41, while the level's own count goes
// from 0 to 1. Two labels show the balance and their texts differ by a leading space, so each is
// compared in full.
TEST_F(PickupCatch, AStarGoesIntoTheSavedBalanceAndTheLevelsCountAtOnce) {
    GameEnums::StarsCount(40);
    ui_->starCountText = &engine_.GetScene().CreateObject("StarCount").AddComponent<engine::Text>();
    drops_->powerUpCount = 5;
    Fall(PowerUp::star);
    Frames(20);
    EXPECT_EQ(GameEnums::StarsCount(), 41);
    EXPECT_EQ(player_->levelStarsCount, 1);
    EXPECT_EQ(ui_->starCountText->text, " : 41");
    EXPECT_EQ(starsLabel_->text, ": 41") << "the booster panel shows the same balance";
    EXPECT_EQ(drops_->powerUpCount, 5);  // stars are not counted
    EXPECT_EQ(vibrator_->vibrations, (std::vector<int64_t>{25}));
}

TEST_F(PickupCatch, AHeartGivesBackALifeAndWhitensItsIcon) {
    player_->lifes = 2;
    // Icons are numbered from 0, so with two lives left the lost one is icon 2. The catch whitens
    // the icon whose number is the life count before it: 2 here, while for the second heart it
    // would be 3, which has no icon.
    player_->TintLifeIcon(2, true);
    Fall(PowerUp::Heart);
    Frames(20);
    EXPECT_EQ(player_->lifes, 3);
    EXPECT_EQ(IconColor(2), kWhite);
    EXPECT_EQ(IconColor(1), kWhite);
    // With all three lives held there is no icon to whiten, and the life is added all the same.
    Fall(PowerUp::Heart);
    Frames(20);
    EXPECT_EQ(player_->lifes, 4);
    EXPECT_EQ(vibrator_->vibrations, (std::vector<int64_t>{25, 25}));
}

// The catch goes by the object's tag and not by its PowerUpType component, which still says
// PlusThree here. With the tag changed the paddle leaves it active and gives no buzz.
TEST_F(PickupCatch, OnlyPickupsAreCaught) {
    engine::Object& pickup = Fall(PowerUp::PlusThree);
    pickup.SetTag("Untagged");
    Frames(8);  // on the paddle, not yet at the bottom wall
    EXPECT_TRUE(pickup.ActiveSelf());
    EXPECT_TRUE(vibrator_->vibrations.empty());
}

// Runs three ways of ending play against the same kind of field. Each must remove what is falling
// and bring both counters to 0, since a count left over would hold back later drops.
TEST_F(PickupCatch, ALostLifeOrAWonLevelClearsEveryFallingPickup) {
    struct Case {
        const char* what;
        std::function<void(PickupCatch&)> end;
    };
    const Case cases[] = {
        {"a life lost with lives left", [](PickupCatch& f) { f.player_->CheckLifes(); }},
        {"the last life lost with the offer open",
         [](PickupCatch& f) {
             f.player_->lifes = 1;
             f.player_->CheckLifes();
         }},
        {"the level won", [](PickupCatch& f) { f.level_->ShowLevelComplete(); }},
    };
    for (const Case& c : cases) {
        // The endings change the lives, so each pass sets them again along with the offer. The
        // counters are made non-zero for the same reason: otherwise a 0 at the end would prove
        // nothing.
        player_->addLife = true;
        player_->lifes = 3;
        drops_->powerUpCount = 2;
        drops_->multiplierCount = 1;
        Break({30, 30, 0});
        // The heart is instantiated from its template and the star comes out of a queue, so the
        // clearing is checked for pickups with and without a pool.
        drops_->heart->Instantiate(engine_.GetScene(), {-30, 30, 0}, 0, &pickups_->GetTransform());
        PowerupBehaviour::SpawnPowerUp(drops_->_starQueue, *level_->colorCellsList.back());
        // Without this an empty field would pass the check below it without anything having been
        // cleared.
        ASSERT_FALSE(Falling().empty()) << c.what;
        c.end(*this);
        EXPECT_TRUE(Falling().empty()) << c.what;
        EXPECT_EQ(drops_->powerUpCount, 0) << c.what;
        EXPECT_EQ(drops_->multiplierCount, 0) << c.what;
    }
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::powerup_tests
