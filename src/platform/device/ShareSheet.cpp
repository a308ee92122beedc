#include "platform/device/ShareSheet.h"

#include <SDL.h>

#include <map>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/log/Log.h"

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__

// The answers the page still owes, by the number it was given with the text.
std::map<int, ShareAnswer>& Waiting() {
    static std::map<int, ShareAnswer> waiting;
    return waiting;
}

// A phone's browser has the system share sheet; a desktop browser has the clipboard. Both answer
// later, through PbShareAnswered (see page.js).
class BrowserShareSheet : public ShareSheet {
public:
    void Share(const std::string& subject, const std::string& text, ShareAnswer answer) override {
        Log::Info("device: sharing \"" + subject + "\": " + text);
        const int id = ++lastId_;
        Waiting()[id] = std::move(answer);
        EM_ASM({ Module.shareText($0, UTF8ToString($1), UTF8ToString($2)); }, id, subject.c_str(),
               text.c_str());
    }

private:
    int lastId_ = 0;
};

#else

// The clipboard needs SDL's video subsystem; a headless run has none and says so.
class DesktopShareSheet : public ShareSheet {
public:
    void Share(const std::string& subject, const std::string& text, ShareAnswer answer) override {
        Log::Info("device: sharing \"" + subject + "\": " + text);
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            Log::Error("device: no clipboard without a window; nothing was shared");
            answer(ShareResult::Failed);
            return;
        }
        if (SDL_SetClipboardText(text.c_str()) != 0) {
            Log::Error(std::string("device: the clipboard refused the text: ") + SDL_GetError());
            answer(ShareResult::Failed);
            return;
        }
        Log::Info("device: the text is on the clipboard");
        answer(ShareResult::CopiedToClipboard);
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

#ifdef __EMSCRIPTEN__

// The page's answer to share `id`: 0 shared, 1 on the clipboard, 2 dismissed, anything else failed.
extern "C" EMSCRIPTEN_KEEPALIVE void PbShareAnswered(int id, int how) {
    auto found = engine::Waiting().find(id);
    if (found == engine::Waiting().end()) return;
    engine::ShareAnswer answer = std::move(found->second);
    engine::Waiting().erase(found);
    using engine::ShareResult;
    const ShareResult result = how == 0   ? ShareResult::Shared
                               : how == 1 ? ShareResult::CopiedToClipboard
                               : how == 2 ? ShareResult::Dismissed
                                          : ShareResult::Failed;
    if (result == ShareResult::CopiedToClipboard) engine::Log::Info("device: the text is on the clipboard");
    if (result == ShareResult::Dismissed)
        engine::Log::Info("device: the share sheet was closed without sharing");
    if (result == ShareResult::Failed)
        engine::Log::Error("device: nothing took the text; nothing was shared");
    answer(result);
}

#endif
