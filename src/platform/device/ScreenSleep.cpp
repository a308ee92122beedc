#include "platform/device/ScreenSleep.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace engine {
namespace {

class DesktopScreenSleep : public ScreenSleep {
public:
    void SetNeverSleep(bool neverSleep) override {
        neverSleep_ = neverSleep;
        // Without a video subsystem (headless runs) SDL ignores these, which is what we want.
        if (neverSleep) {
            SDL_DisableScreenSaver();
            Log::Info("device: screen kept awake");
        } else {
            SDL_EnableScreenSaver();
            Log::Info("device: screen may sleep again");
        }
    }
    bool NeverSleep() const override { return neverSleep_; }

private:
    bool neverSleep_ = false;
};

}  // namespace

std::unique_ptr<ScreenSleep> ScreenSleep::MakeDesktop() {
    return std::make_unique<DesktopScreenSleep>();
}

}  // namespace engine
