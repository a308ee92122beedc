/*
 * Checks which sounds the pool starts, keeps going or stops, using the plays recorded by the
 * fixture's audio device. A test builds its pool with MakePool, which also runs the first frame,
 * then calls the pool and asks what was started or is still sounding. The stored "GameSound" value
 * can change between calls, and the pool is expected to follow it at the next one.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "shell/SoundPoolFixture.h"

namespace shell_tests {
namespace {

TEST_F(SoundPoolTest, StartsTheMusicWithTheSceneOnlyWhileSoundIsOn) {
    SoundPool& pool = MakePool();
    EXPECT_TRUE(Heard("music"));
    EXPECT_EQ(SoundPool::instance.Get(), &pool);
}

TEST_F(SoundPoolTest, StaysSilentAtStartWhenSoundIsOff) {
    // Has to be stored before MakePool, since the music would otherwise have started by the time
    // it returns.
    prefs.Installed().SetInt("GameSound", 0);
    MakePool();
    EXPECT_FALSE(Heard("music"));
}

// Each row: the balls in play at a sounded contact and what is heard afterwards.
struct BallSoundCase {
    int balls;
    int hits;            // single hits started by the contact
    const char* rattle;  // the one rattle heard, or "" for none
};

// GoogleTest finds this overload through the argument's namespace and shows a failing row as "11
// balls" instead of raw bytes.
void PrintTo(const BallSoundCase& c, std::ostream* os) {
    *os << c.balls << " balls";
}

class BallSoundSelection : public SoundPoolTest, public ::testing::WithParamInterface<BallSoundCase> {};

TEST_P(BallSoundSelection, ChoosesByTheNumberOfBalls) {
    const BallSoundCase c = GetParam();
    SoundPool& pool = MakePool();
    pool.PlayCollisionSound(c.balls);
    engine.RunFrames(1);
    EXPECT_EQ(Started("hit"), c.hits);
    for (const std::string rattle : {"rattle_slow", "rattle_medium", "rattle_fast"}) {
        // The std::string makes this a comparison of text, not of pointers. A row with "" equals
        // none of the names, so all three rattles must be silent.
        EXPECT_EQ(Heard(rattle), rattle == c.rattle) << rattle;
    }
}

// The rows sit on both sides of each limit: 0 or fewer balls give nothing, 1 to 10 a hit, 11 to 15
// the slow rattle, 16 to 50 the medium one and 51 upwards the fast one.
INSTANTIATE_TEST_SUITE_P(
    SoundPool, BallSoundSelection,
    ::testing::Values(BallSoundCase{0, 0, ""}, BallSoundCase{-1, 0, ""}, BallSoundCase{1, 1, ""},
                      BallSoundCase{10, 1, ""}, BallSoundCase{11, 0, "rattle_slow"},
                      BallSoundCase{15, 0, "rattle_slow"}, BallSoundCase{16, 0, "rattle_medium"},
                      BallSoundCase{50, 0, "rattle_medium"}, BallSoundCase{51, 0, "rattle_fast"},
                      BallSoundCase{400, 0, "rattle_fast"}));

TEST_F(SoundPoolTest, ARattleKeepsSoundingUntilASoundedContactChoosesAgain) {
    SoundPool& pool = MakePool();
    pool.PlayCollisionSound(20);
    engine.RunFrames(30);
    EXPECT_TRUE(Heard("rattle_medium")) << "no contact since: the rattle goes on";
    pool.PlayCollisionSound(20);
    EXPECT_EQ(Started("rattle_medium"), 1) << "the same pace again goes on without a restart";
    // Ten balls falls in the single-hit range, so this call must stop the rattle and start one
    // hit.
    pool.PlayCollisionSound(10);
    EXPECT_FALSE(Heard("rattle_medium"));
    EXPECT_EQ(Started("hit"), 1);
}

TEST_F(SoundPoolTest, SingleHitsOverlap) {
    SoundPool& pool = MakePool();
    pool.PlayCollisionSound(3);
    pool.PlayCollisionSound(3);
    // A second hit that cut off the first would leave one play sounding here.
    EXPECT_EQ(Playing("hit"), 2);
}

TEST_F(SoundPoolTest, AContactWithSoundOffSilencesTheRattlesAndExtraSoundsForGood) {
    SoundPool& pool = MakePool();
    pool.PlayCollisionSound(60);
    prefs.Installed().SetInt("GameSound", 0);
    // The same 60 balls that started the fast rattle now silence it, because the stored value is
    // looked at on contact.
    pool.PlayCollisionSound(60);
    EXPECT_FALSE(Heard("rattle_fast"));
    EXPECT_EQ(Started("hit"), 0);
    EXPECT_FALSE(pool.audio->ActiveSelf());
    EXPECT_FALSE(pool.audio3->ActiveSelf());
    prefs.Installed().SetInt("GameSound", 1);
    pool.PlayCollisionSound(60);
    EXPECT_FALSE(pool.audio2->ActiveSelf()) << "nothing switches the extra sounds back on";
}

TEST_F(SoundPoolTest, ClickAndPickupSoundOnlyWhileSoundIsExactlyOn) {
    SoundPool& pool = MakePool();
    // The 2 shows that a nonzero value is not enough: of the three rounds, just the one with 1 may
    // start a sound.
    for (int stored : {1, 0, 2}) {
        prefs.Installed().SetInt("GameSound", stored);
        pool.PlayButtonSound();
        pool.PlayPowerupSound();
    }
    EXPECT_EQ(Started("click"), 1);
    EXPECT_EQ(Started("powerup"), 1);
}

TEST_F(SoundPoolTest, TheJinglesAndTheRewardChimeSoundOnlyWhileSoundIsExactlyOn) {
    SoundPool& pool = MakePool();
    for (int stored : {1, 0, 2}) {
        prefs.Installed().SetInt("GameSound", stored);
        pool.PlayWinSound();
        pool.PlayLoseSound();
        SoundPool::ChimeReward();
    }
    EXPECT_EQ(Started("win"), 1);
    EXPECT_EQ(Started("lose"), 1);
    EXPECT_EQ(Started("coin"), 1);
    pool.DisableAllBallSounds();
    // The loop left 2 stored, which would keep the jingle silent whatever the call above did.
    prefs.Installed().SetInt("GameSound", 1);
    pool.PlayWinSound();
    EXPECT_EQ(Started("win"), 2) << "not one of the extra sounds that go quiet with the ball sounds";
}

TEST_F(SoundPoolTest, DisablingAllBallSoundsStopsTheMusicToo) {
    SoundPool& pool = MakePool();
    pool.PlayCollisionSound(12);
    pool.DisableAllBallSounds();
    EXPECT_FALSE(Heard("rattle_slow"));
    EXPECT_FALSE(Heard("music"));
    EXPECT_FALSE(pool.audio->ActiveSelf());
}

TEST_F(SoundPoolTest, DestroySoundsRemovesTheExtraSoundObjects) {
    SoundPool& pool = MakePool();
    pool.DestroySounds();
    engine.RunFrames(1);
    // The references to the destroyed objects now read as empty, while the hit source, a separate
    // object, is still there.
    EXPECT_FALSE(pool.audio);
    EXPECT_FALSE(pool.audio2);
    EXPECT_FALSE(pool.audio3);
    EXPECT_TRUE(pool.ballsound);
}

}  // namespace
}  // namespace shell_tests
