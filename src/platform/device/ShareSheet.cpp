#include "platform/device/ShareSheet.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace engine {
namespace {

// The clipboard needs SDL's video subsystem; a headless run has none and says so.
class DesktopShareSheet : public ShareSheet {
public:
    ShareResult Share(const std::string& subject, const std::string& text) override {
        Log::Info("device: sharing \"" + subject + "\": " + text);
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            Log::Error("device: no clipboard without a window; nothing was shared");
            return ShareResult::Failed;
        }
        if (SDL_SetClipboardText(text.c_str()) != 0) {
            Log::Error(std::string("device: the clipboard refused the text: ") + SDL_GetError());
            return ShareResult::Failed;
        }
        Log::Info("device: the text is on the clipboard");
        return ShareResult::CopiedToClipboard;
    }
};

}  // namespace

std::unique_ptr<ShareSheet> ShareSheet::MakeDesktop() {
    return std::make_unique<DesktopShareSheet>();
}

}  // namespace engine
