#include "platform/device/LinkOpener.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace engine {
namespace {

// The address itself stays out of the log: links may carry identifiers of the player or publisher.
class DesktopLinkOpener : public LinkOpener {
public:
    void OpenURL(const std::string& url) override {
        Log::Info("device: opening a web page in the browser");
        if (SDL_OpenURL(url.c_str()) != 0) {
            Log::Error(std::string("device: the browser could not be started: ") + SDL_GetError());
        }
    }
};

}  // namespace

std::unique_ptr<LinkOpener> LinkOpener::MakeDesktop() {
    return std::make_unique<DesktopLinkOpener>();
}

}  // namespace engine
