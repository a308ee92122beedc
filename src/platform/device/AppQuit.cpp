/*
 * Keeps the quit request as a flag that stays set once raised, which also holds the log to one
 * line however often Quit is called.
 */
#include "platform/device/AppQuit.h"

#include "platform/log/Log.h"

namespace engine {
namespace {

class DesktopAppQuit : public AppQuit {
public:
    void Quit() override {
        if (!requested_) Log::Info("device: quitting at the player's request");
        requested_ = true;
    }
    bool QuitRequested() const override { return requested_; }

private:
    bool requested_ = false;
};

}  // namespace

std::unique_ptr<AppQuit> AppQuit::MakeDesktop() {
    return std::make_unique<DesktopAppQuit>();
}

}  // namespace engine
