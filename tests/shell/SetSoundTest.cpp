/*
 * Checks the sound button, which shows the "GameSound" preference through its On and Off children
 * and flips it when pressed. A press stores the new value, sets the master volume and, if a
 * SoundPool is present, starts or silences its sounds. The pool reads the same preference, so
 * tests that need sound off at the start store 0 before making it.
 */
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "shell/SetSound.h"
#include "shell/SoundPoolFixture.h"

namespace shell_tests {
namespace {

using _0_Quarrion::Scripts::SetSound;

class SetSoundTest : public SoundPoolTest {
protected:
    SetSound& MakeButton() {
        engine::Scene& scene = engine.GetScene();
        engine::Object& button = scene.CreateObject("SoundBtn", nullptr, true);
        off = &scene.CreateObject("Off", &button.GetTransform());
        on = &scene.CreateObject("On", &button.GetTransform());
        SetSound& toggle = button.AddComponent<SetSound>();
        toggle.soundOFF = off;
        toggle.soundOn = on;
        scene.FinishBuilding(button);
        return toggle;
    }
    // Both helpers are false when the two children are shown or hidden together, so such a mixed
    // state fails either check.
    bool ShowsOn() const { return on->ActiveSelf() && !off->ActiveSelf(); }
    bool ShowsOff() const { return off->ActiveSelf() && !on->ActiveSelf(); }

    engine::Object* off = nullptr;
    engine::Object* on = nullptr;
};

TEST_F(SetSoundTest, ShowsTheStoredSwitchWhenThePageOpens) {
    struct Case {
        int stored;
        bool showsOn;
    };
    SetSound& toggle = MakeButton();
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        prefs.Installed().SetInt("GameSound", c.stored);
        // Hiding and showing the button again makes it read the preference anew. Here a stored 2
        // shows as on, although a press treats an unexpected value as off.
        toggle.GetObject().SetActive(false);
        toggle.GetObject().SetActive(true);
        EXPECT_EQ(ShowsOn(), c.showsOn) << "stored " << c.stored;
        EXPECT_NE(ShowsOn(), ShowsOff());
    }
}

TEST_F(SetSoundTest, SwitchingOffSilencesMusicAndRattlesAtOnceAndPersists) {
    SoundPool& pool = MakePool();
    SetSound& toggle = MakeButton();
    // 30 balls start the medium rattle, so there is a looping sound to silence besides the music.
    pool.PlayCollisionSound(30);
    toggle.SetSoundBtn();
    // The fallback is the opposite of the expected value, so a press that stored nothing would
    // fail here.
    EXPECT_EQ(prefs.Installed().GetInt("GameSound", 1), 0);
    EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 0.0f);
    EXPECT_FALSE(Heard("music"));
    EXPECT_FALSE(Heard("rattle_medium"));
    EXPECT_TRUE(ShowsOff());
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Info, "Audiolistener::0"));
    pool.PlayButtonSound();
    EXPECT_EQ(Started("click"), 0) << "the click stays silent while sound is off";
}

TEST_F(SetSoundTest, SwitchingOnRestartsTheMusicAndPersists) {
    prefs.Installed().SetInt("GameSound", 0);
    MakePool();
    SetSound& toggle = MakeButton();
    engine::Audio::SetMasterVolume(0.0f);
    toggle.SetSoundBtn();
    EXPECT_EQ(prefs.Installed().GetInt("GameSound", 0), 1);
    EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 1.0f);
    EXPECT_TRUE(Heard("music"));
    EXPECT_TRUE(ShowsOn());
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Info, "Audiolistener::1"));
}

TEST_F(SetSoundTest, AnUnexpectedStoredValueCountsAsOffForThePress) {
    // A press goes to 0 from exactly 1 and to 1 from other values, so 5 becomes 1.
    prefs.Installed().SetInt("GameSound", 5);
    MakePool();
    MakeButton().SetSoundBtn();
    EXPECT_EQ(prefs.Installed().GetInt("GameSound", 0), 1);
    EXPECT_TRUE(ShowsOn());
}

TEST_F(SetSoundTest, WorksWithoutASoundPlayerInTheScene) {
    SetSound& toggle = MakeButton();
    SoundPool::instance = nullptr;
    // Sound is on in fresh preferences, so two presses store 0 and then 1, both without a pool to
    // call.
    toggle.SetSoundBtn();
    toggle.SetSoundBtn();
    EXPECT_EQ(prefs.Installed().GetInt("GameSound", 0), 1);
}

}  // namespace
}  // namespace shell_tests
