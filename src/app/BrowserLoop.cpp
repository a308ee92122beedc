#include "app/BrowserLoop.h"

#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "platform/core/Object.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"

namespace {

void OneFrame(void* state) {
    auto* app = static_cast<App*>(state);
    if (!app->ReachedLimit()) {
        app->RunFrameUnlessIdle();
        return;
    }
    emscripten_cancel_main_loop();
    app->Finish();
    delete app;
    // A page cannot close its own tab; it says the game has ended instead.
    EM_ASM({ Module.gameEnded(); });
}

}  // namespace

void RunInBrowser(std::unique_ptr<App> app) {
    if (app->Start()) return;
    // Frame rate 0: follow the browser's animation frames. Not simulating an endless loop keeps
    // main's stack intact; the app lives on the heap until the run ends.
    emscripten_set_main_loop_arg(OneFrame, app.release(), 0, false);
}

// The page's history back (see page.js): a phone's back key, as SDL reports it on Android, so it
// wakes an idle game like any key.
extern "C" EMSCRIPTEN_KEEPALIVE void PbBackKey() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
}

// The path of the object a point of the screen (pixels, origin bottom-left) falls on, or "": the
// web test finds a button's place through it, then taps there as a finger would.
extern "C" EMSCRIPTEN_KEEPALIVE const char* PbObjectAt(float x, float y) {
    static std::string path;
    engine::EventSystem* ui = engine::EventSystem::Current();
    engine::Object* hit = ui ? ui->HitTest({x, y}) : nullptr;
    path = hit ? hit->Path() : "";
    return path.c_str();
}

// The screen's safe-area insets in the canvas's pixels, as the page reads them (see page.js).
extern "C" EMSCRIPTEN_KEEPALIVE void PbSetSafeInsets(int top, int right, int bottom, int left) {
    engine::Screen::SetSafeInsets({top, right, bottom, left});
}
