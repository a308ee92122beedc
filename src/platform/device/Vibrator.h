#pragma once
// Vibrator: buzzes the device for a number of milliseconds (a lost life, a caught pickup). Whether
// the player wants that is the game's setting; this only carries the buzz out. RecordingVibrator
// is the fake for tests.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/device/DeviceService.h"

namespace engine {

class Vibrator : public DeviceService<Vibrator> {
public:
    // Starts a vibration of `milliseconds` and returns at once. A device without a motor ignores it.
    virtual void Vibrate(int64_t milliseconds) = 0;

    // The desktop one logs every vibration and rumbles the first haptic device SDL finds, if any.
    static std::unique_ptr<Vibrator> MakeDesktop();
};

class RecordingVibrator : public Vibrator {
public:
    void Vibrate(int64_t milliseconds) override { vibrations.push_back(milliseconds); }

    std::vector<int64_t> vibrations;  // every duration asked for, in order
};

}  // namespace engine
