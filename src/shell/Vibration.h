#pragma once
// Vibration: the player's vibration setting and the buzzes the game asks for (a lost life, a
// caught pickup, the extra-life offer, game over). The buzz itself is the device's Vibrator.

#include <cstdint>

class Vibration {
public:
    // 1 vibration on, 0 off; stored under "vibrate", on until the player says otherwise.
    static int VibrationActive();
    static void VibrationActive(int value);

    // Buzzes for `milliseconds` unless the player switched vibration off.
    static void Vibrate(int64_t milliseconds);
};
