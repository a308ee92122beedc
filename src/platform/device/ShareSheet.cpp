#include "platform/device/ShareSheet.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/log/Log.h"

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__

// A phone's browser has the system share sheet; a desktop browser has the clipboard. Both answer
// later, so a refusal that comes after the call shows in the page's console.
class BrowserShareSheet : public ShareSheet {
public:
    ShareResult Share(const std::string& subject, const std::string& text) override {
        Log::Info("device: sharing \"" + subject + "\": " + text);
        // 1: the share sheet took it, 2: the clipboard did, 0: the page has neither (see page.js).
        const int how = EM_ASM_INT({ return Module.shareText(UTF8ToString($0), UTF8ToString($1)); },
                                   subject.c_str(), text.c_str());
        if (how == 1) return ShareResult::SheetOpened;
        if (how == 2) {
            Log::Info("device: the text is on the clipboard");
            return ShareResult::CopiedToClipboard;
        }
        Log::Error("device: this browser has neither a share sheet nor a clipboard; nothing was shared");
        return ShareResult::Failed;
    }
};

#else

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

#endif

}  // namespace

std::unique_ptr<ShareSheet> ShareSheet::MakeDesktop() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<BrowserShareSheet>();
#else
    return std::make_unique<DesktopShareSheet>();
#endif
}

}  // namespace engine
