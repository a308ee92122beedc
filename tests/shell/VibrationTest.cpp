/*
 * Checks the stored vibration setting from two sides: whether Vibrate reaches the device, and what
 * the settings button shows and writes. Both sides share the "vibrate" key, where 0 means off and
 * other values count as on. A recording device collects the durations, and scoped preferences hold
 * the setting for each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/device/Vibrator.h"
#include "platform/prefs/ScopedPrefs.h"
#include "shell/SetVibration.h"
#include "shell/Vibration.h"

namespace {

class VibrationTest : public ::testing::Test {
protected:
    engine::ScopedPrefs prefs;
    engine::ScopedDevice<engine::RecordingVibrator> vibrator;
};

TEST_F(VibrationTest, IsOnUntilThePlayerSwitchesItOff) {
    EXPECT_EQ(Vibration::VibrationActive(), 1);
    Vibration::Vibrate(50);
    Vibration::Vibrate(25);
    EXPECT_EQ(vibrator->vibrations, (std::vector<int64_t>{50, 25}));
}

TEST_F(VibrationTest, OnlyZeroInTheStoreKeepsTheDeviceStill) {
    struct Case {
        int stored;
        bool buzzes;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, true}, Case{-1, true}}) {
        prefs.Installed().SetInt("vibrate", c.stored);
        // Empties the record so that each case counts only its own buzz.
        vibrator->vibrations.clear();
        Vibration::Vibrate(25);
        EXPECT_EQ(vibrator->vibrations.size(), c.buzzes ? 1u : 0u) << "stored " << c.stored;
    }
}

class SetVibrationTest : public VibrationTest {
protected:
    SetVibration& MakeButton() {
        engine::Scene& scene = engine.GetScene();
        engine::Object& button = scene.CreateObject("VibrationBtn", nullptr, true);
        off = &scene.CreateObject("Off", &button.GetTransform());
        on = &scene.CreateObject("On", &button.GetTransform());
        SetVibration& toggle = button.AddComponent<SetVibration>();
        // Both pictures are assigned before FinishBuilding, so the button has them when it first
        // shows the setting.
        toggle.vibrationOFF = off;
        toggle.vibrationON = on;
        scene.FinishBuilding(button);
        return toggle;
    }
    // Checks both objects, so showing the two pictures together or neither counts as a failure.
    bool ShowsOn() const { return on->ActiveSelf() && !off->ActiveSelf(); }
    bool ShowsOff() const { return off->ActiveSelf() && !on->ActiveSelf(); }

    engine::Engine engine;
    engine::Object* off = nullptr;
    engine::Object* on = nullptr;
};

TEST_F(SetVibrationTest, ShowsTheStoredSettingWhenThePageOpens) {
    prefs.Installed().SetInt("vibrate", 0);
    SetVibration& toggle = MakeButton();
    EXPECT_TRUE(ShowsOff());
    prefs.Installed().SetInt("vibrate", 1);
    // Switching the object off and on stands for reopening the page, which makes the button read
    // the store again.
    toggle.GetObject().SetActive(false);
    toggle.GetObject().SetActive(true);
    EXPECT_TRUE(ShowsOn());
}

TEST_F(SetVibrationTest, APressFlipsAndStoresTheSettingWithoutABuzz) {
    SetVibration& toggle = MakeButton();
    toggle.SetVibrationBtn();
    EXPECT_TRUE(ShowsOff());
    // The default is the opposite of the expected value, so a key that was never written fails the
    // check.
    EXPECT_EQ(prefs.Installed().GetInt("vibrate", 1), 0);
    Vibration::Vibrate(50);
    toggle.SetVibrationBtn();
    EXPECT_TRUE(ShowsOn());
    EXPECT_EQ(prefs.Installed().GetInt("vibrate", 0), 1);
    EXPECT_TRUE(vibrator->vibrations.empty());
}

TEST_F(SetVibrationTest, AnUnexpectedStoredValueShowsOnAndAPressWritesOne) {
    prefs.Installed().SetInt("vibrate", 7);
    SetVibration& toggle = MakeButton();
    EXPECT_TRUE(ShowsOn());
    // Only a stored 1 flips to 0: the 7 shows as on, yet the press writes 1, and the button still
    // shows on.
    toggle.SetVibrationBtn();
    EXPECT_TRUE(ShowsOn());
    EXPECT_EQ(prefs.Installed().GetInt("vibrate", 0), 1);
}

}  // namespace
