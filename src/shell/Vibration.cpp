/*
 * Keeps the setting in the stored preferences alone, so a change counts from the next buzz.
 */
#include "shell/Vibration.h"

#include "platform/device/Vibrator.h"
#include "platform/prefs/Prefs.h"

int Vibration::VibrationActive() {
    return engine::Prefs::Active().GetInt("vibrate", 1);
}

void Vibration::VibrationActive(int value) {
    engine::Prefs::Active().SetInt("vibrate", value);
}

void Vibration::Vibrate(int64_t milliseconds) {
    // Any value but 0 counts as on.
    if (VibrationActive() != 0) engine::Vibrator::Active().Vibrate(milliseconds);
}
