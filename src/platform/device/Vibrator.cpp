#include "platform/device/Vibrator.h"

#include <SDL.h>

#include <string>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/log/Log.h"

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__

// Phones' browsers buzz through navigator.vibrate; elsewhere the log line is all there is.
class BrowserVibrator : public Vibrator {
public:
    void Vibrate(int64_t milliseconds) override {
        Log::Info("device: vibrating for " + std::to_string(milliseconds) + " ms");
        const int length = static_cast<int>(milliseconds < 0 ? 0 : milliseconds);
        EM_ASM(
            {
                if (navigator.vibrate) navigator.vibrate($0);
            },
            length);
    }
};

#else

// Desktops rarely have a motor: a game pad's rumble stands in when one is plugged in, and the log
// line shows every buzz either way. The haptic subsystem is opened on the first buzz only, so a
// run that never vibrates never touches it.
class DesktopVibrator : public Vibrator {
public:
    ~DesktopVibrator() override {
        if (haptic_) SDL_HapticClose(haptic_);
        if (subsystemOpen_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }

    void Vibrate(int64_t milliseconds) override {
        Log::Info("device: vibrating for " + std::to_string(milliseconds) + " ms");
        if (SDL_Haptic* haptic = Haptic()) {
            const auto length = static_cast<Uint32>(milliseconds < 0 ? 0 : milliseconds);
            if (SDL_HapticRumblePlay(haptic, 0.75f, length) != 0) {
                Log::Error(std::string("device: rumble failed: ") + SDL_GetError());
            }
        }
    }

private:
    SDL_Haptic* Haptic() {
        if (triedOpening_) return haptic_;
        triedOpening_ = true;
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
        subsystemOpen_ = true;
        if (SDL_NumHaptics() < 1) return nullptr;
        haptic_ = SDL_HapticOpen(0);
        if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
        }
        if (haptic_) Log::Info(std::string("device: rumbling on ") + SDL_HapticName(0));
        return haptic_;
    }

    SDL_Haptic* haptic_ = nullptr;
    bool triedOpening_ = false;
    bool subsystemOpen_ = false;
};

#endif

}  // namespace

std::unique_ptr<Vibrator> Vibrator::MakeDesktop() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<BrowserVibrator>();
#else
    return std::make_unique<DesktopVibrator>();
#endif
}

}  // namespace engine
