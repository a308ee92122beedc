// Keys: hidden in a transparent cell of a Classic level on every third start of the generator,
// scaled with the picture, and collected by the balls that fly through them, up to four.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/level/LevelScene.h"
#include "game/powerups/DropField.h"
#include "game/state/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteAtlas.h"

namespace _0_Quarrion::Scripts::powerup_tests {
namespace {

// Fixture for a grid node at height 10, scaled by two, with three transparent cells in world
// positions x = -6, 0 and 6. The order of the list matters: a scripted draw of 1 picks the middle
// cell and a draw of 2 the right one. The tests drive the drops by hand, setting the static start
// counter first and then calling SpawnKey().
class KeyDrop : public DropField {
public:
    KeyDrop() {
        levelParent_ = &engine_.GetScene().CreateObject("LevelParent");
        levelParent_->GetTransform().SetPosition({0, 10, 0});
        levelParent_->GetTransform().SetLocalScale({2, 2, 2});  // the Easy picture
        level_->levelParent = levelParent_;
        for (float x : {-6.0f, 0.0f, 6.0f}) {
            engine::Object& cell = engine_.GetScene().CreateObject("Empty", &levelParent_->GetTransform());
            cell.GetTransform().SetPosition({x, 10, 0});
            level_->emptyCellsList.emplace_back(&cell);
        }
    }

    // Keys under the grid node.
    std::vector<engine::Object*> Keys() const {
        // Only direct children of the grid node are looked at, so a key parented anywhere else
        // would count as not hidden. The cells are children too, and the tag is what tells a key
        // from them.
        std::vector<engine::Object*> keys;
        for (engine::Transform* child : levelParent_->GetTransform().Children()) {
            if (child->GetObject().CompareTag("Key")) keys.push_back(&child->GetObject());
        }
        return keys;
    }

    engine::Object* levelParent_ = nullptr;
};

// Start() adds one to the static counter and SpawnKey() then acts on it. From 1 it reaches 2 and
// nothing happens; from 2 it reaches 3, a key is hidden and the counter returns to 0; from 3 it
// reaches 4 and no key appears, so the rule is exactly three and not three or more.
TEST_F(KeyDrop, OnlyTheThirdStartSinceTheLastKeyHidesOne) {
    struct Case {
        int startsBefore;
        bool hides;
        int countAfter;
    };
    const Case cases[] = {{1, false, 2}, {2, true, 0}, {3, false, 4}};
    for (const Case& c : cases) {
        PowerupBehaviour::CountForSpawningKey = c.startsBefore;
        drops_->Start();  // one more start-up
        // The draw is scripted only where a key is expected, since the other starts choose no
        // cell.
        if (c.hides) script_.PushInt(1);
        drops_->SpawnKey();
        EXPECT_EQ(Keys().size(), c.hides ? 1u : 0u) << c.startsBefore;
        EXPECT_EQ(PowerupBehaviour::CountForSpawningKey, c.countAfter) << c.startsBefore;
        // Each pass counts the keys under the same node, so the key of this pass has to be gone
        // before the next one. The flush carries out the destruction here, without waiting for a
        // frame.
        for (engine::Object* key : Keys()) engine_.GetScene().Destroy(*key);
        engine_.GetScene().FlushDestroyed();
    }
}

TEST_F(KeyDrop, TheKeyTakesARandomTransparentCellAndScalesWithThePicture) {
    // Setting the counter to 3 directly stands for the third start, so Start() is not needed. The
    // scripted 2 then picks the last cell, the one at x = 6.
    PowerupBehaviour::CountForSpawningKey = 3;
    script_.PushInt(2);
    drops_->SpawnKey();
    ASSERT_EQ(Keys().size(), 1u);
    const engine::Transform& key = Keys()[0]->GetTransform();
    EXPECT_EQ(key.Position(), (engine::Vec3{6, 10, 0}));
    EXPECT_EQ(key.LocalScale(), (engine::Vec3{2, 2, 2}));
    // The key's own scale of 2 is multiplied by the grid node's 2, which makes 4 in the world.
    EXPECT_EQ(key.LossyScale().x, 4);
    EXPECT_EQ(PickupTally::keys.dropped, 1);
}

// The third start is used up even with nowhere to put a key: the counter goes back to 0, so the
// next chance comes three starts later. No draw is scripted, because an empty list leaves nothing
// to choose from.
TEST_F(KeyDrop, APictureWithoutTransparentCellsHidesNoKey) {
    PowerupBehaviour::CountForSpawningKey = 3;
    level_->emptyCellsList.clear();
    drops_->SpawnKey();
    EXPECT_TRUE(Keys().empty());
    EXPECT_EQ(PowerupBehaviour::CountForSpawningKey, 0);
}

// One row of the pickup test: the saved key count before and after a ball meets the key. The slots
// start out not gold, so a row that goes from 2 to 3 and expects three gold ones shows that a
// pickup lights the slots of the keys held earlier as well as its own.
struct HeldKeys {
    int before;
    int after;
    int goldSlots;  // of the three on the in-game page
};

void PrintTo(const HeldKeys& c, std::ostream* os) {
    *os << c.before << " keys held";
}

class KeyPickup : public KeyDrop, public ::testing::WithParamInterface<HeldKeys> {
public:
    // Hides a key in the middle cell, at (0, 10), straight above the point the ball is launched
    // from. The three slot images go into both slots_ and the page's keySprite, so the test sees
    // what the page paints.
    KeyPickup() {
        PowerupBehaviour::CountForSpawningKey = 3;
        script_.PushInt(1);
        drops_->SpawnKey();
        for (int i = 0; i < 3; ++i) {
            engine::Object& slot = engine_.GetScene().CreateObject("Key_" + std::to_string(i));
            slots_.push_back(&slot.AddComponent<engine::Image>());
            ui_->keySprite.emplace_back(slots_.back());
        }
        ui_->goldKeySpr = engine::SpriteAtlas::Get("key");
    }

    // Recognises a gold slot by the name of its sprite, which must match the one the constructor
    // gives to goldKeySpr. Each comparison adds 0 or 1.
    int GoldSlots() const {
        int gold = 0;
        for (const engine::Image* slot : slots_) gold += slot->sprite.Name() == "key";
        return gold;
    }

    std::vector<engine::Image*> slots_;
};

TEST_P(KeyPickup, ABallFlyingThroughCollectsItUpToFourKeys) {
    const HeldKeys& c = GetParam();
    GameEnums::KeysCount(c.before);
    // The two values settle the ball's direction and have to be queued before it is launched. With
    // 0 and 1 it goes straight up, so its x is still 0 at the end.
    for (float straightUp : {0.0f, 1.0f}) script_.PushFloat(straightUp);
    Ball& ball = FlyingBall({0, -10, 0});
    Frames(30);
    EXPECT_EQ(GameEnums::KeysCount(), c.after);
    EXPECT_TRUE(Keys().empty());  // collected or not, the key is gone
    // The total is logged only when the count rises. With four keys held the count stays at 4, and
    // the line must be absent although the key itself disappears.
    EXPECT_EQ(log_.Sink().Contains("Total KeysCount::" + std::to_string(c.after)), c.after > c.before);
    EXPECT_EQ(GoldSlots(), c.goldSlots);
    // A trigger: the ball flew on through it.
    EXPECT_GT(ball.GetTransform().Position().y, 10);
    EXPECT_FLOAT_EQ(ball.GetTransform().Position().x, 0);
}

// Beyond three keys the page has no slot to light, and none is asked for.
INSTANTIATE_TEST_SUITE_P(Held, KeyPickup,
                         ::testing::Values(HeldKeys{0, 1, 1}, HeldKeys{2, 3, 3}, HeldKeys{3, 4, 0},
                                           HeldKeys{4, 4, 0}));

// The balls start at the same height, half a unit to either side of the key, and both fly straight
// up, so they reach it together. The four scripted values are two for each ball. Counting once per
// contact would give 2 here.
TEST_F(KeyDrop, TwoBallsReachingAKeyInOneStepCollectItOnce) {
    PowerupBehaviour::CountForSpawningKey = 3;
    script_.PushInt(1);
    drops_->SpawnKey();
    for (float straightUp : {0.0f, 1.0f, 0.0f, 1.0f}) script_.PushFloat(straightUp);
    FlyingBall({-0.5f, -10, 0});
    FlyingBall({0.5f, -10, 0});
    Frames(30);
    EXPECT_EQ(GameEnums::KeysCount(), 1);
}

}  // namespace
}  // namespace _0_Quarrion::Scripts::powerup_tests

// LevelKey's cases by the set's name.
namespace _0_Quarrion::Scripts {
// It stands in this namespace and not beside the test because GoogleTest finds a PrintTo by
// argument-dependent lookup, which searches the namespace of the printed type.
static void PrintTo(LevelsType set, std::ostream* os) {
    *os << NameOf(set);
}
}  // namespace _0_Quarrion::Scripts

namespace _0_Quarrion::Scripts::powerup_tests {
namespace {

// Runs the key drop inside a whole level build, where the scene itself calls the start-up and the
// generator decides whether a key may be hidden. The start counter is static and outlives the
// scene, so the fixture saves it and puts it back.
class LevelKey : public level_tests::LevelScene, public ::testing::WithParamInterface<level_tests::Set> {
public:
    LevelKey() {
        drops_ = &engine_.GetScene().CreateObject("Pickups").AddComponent<PowerupBehaviour>();
        drops_->keyObj = {engine::TemplateLibrary::Instance().Get("Key")};
        drops_->_levelGenerator = generator_;
        // Must be set before the level starts: the start-up adds one and brings it to 3.
        PowerupBehaviour::CountForSpawningKey = 2;  // this scene's start-up is the third
    }
    ~LevelKey() override { PowerupBehaviour::CountForSpawningKey = keysBefore_; }

    // This initializer runs before the constructor's body, so it holds the value from before the
    // body overwrites the counter with 2.
    int keysBefore_ = PowerupBehaviour::CountForSpawningKey;
    PowerupBehaviour* drops_ = nullptr;
};

// The picture is solid red with a single clear pixel at (10, 20), so there is one possible cell
// and no draw has to be scripted. For the Special set the counter stays at 3: the start was
// counted, but the step that hides a key and resets the counter did not run.
TEST_P(LevelKey, OnlyAClassicPictureHidesTheThirdStartsKeyInItsTransparentCell) {
    const bool classic = GetParam() == level_tests::Set::Classic;
    engine::Picture picture = level_tests::Filled(level_tests::kRed);
    picture.SetPixel(10, 20, level_tests::kClear);
    StartLevel(GetParam(), level_tests::Difficulty::Easy, picture);
    RunUntilBuilt();
    std::vector<engine::Object*> keys;
    for (engine::Transform* child : levelParent_->GetTransform().Children()) {
        if (child->GetObject().CompareTag("Key")) keys.push_back(&child->GetObject());
    }
    ASSERT_EQ(keys.size(), classic ? 1u : 0u);
    EXPECT_EQ(PowerupBehaviour::CountForSpawningKey, classic ? 0 : 3);
    if (!classic) return;
    // In the cell's place in the finished picture: one doubled step below its neighbour's.
    const engine::Vec3 neighbour = BrickAt(10, 21).GetTransform().Position();
    EXPECT_EQ(keys[0]->GetTransform().Position(), (neighbour - engine::Vec3{0, 2, 0}));
    EXPECT_EQ(keys[0]->GetTransform().LocalScale(), (engine::Vec3{2, 2, 2}));
    EXPECT_EQ(keys[0]->GetTransform().LossyScale().x, 4);
}

INSTANTIATE_TEST_SUITE_P(Sets, LevelKey,
                         ::testing::Values(level_tests::Set::Classic, level_tests::Set::Special));

}  // namespace
}  // namespace _0_Quarrion::Scripts::powerup_tests
