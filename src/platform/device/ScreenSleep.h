#pragma once
// ScreenSleep: whether the device may dim and lock the screen while the game runs. The shell keeps
// it awake for the whole run, since play is touch-driven but long stretches pass without a touch.

#include <memory>

#include "platform/device/DeviceService.h"

namespace engine {

class ScreenSleep : public DeviceService<ScreenSleep> {
public:
    // True: the screen never sleeps while the game is in front.
    virtual void SetNeverSleep(bool neverSleep) = 0;
    virtual bool NeverSleep() const = 0;

    // The desktop one switches the screen saver off and on through SDL and logs each change.
    static std::unique_ptr<ScreenSleep> MakeDesktop();
};

}  // namespace engine
