/*
 * Drains SDL's event queue at the start of a frame and turns the events into Input calls, flags
 * for the app's loop or notices to the current engine. BeginFrame passes polled events to Handle
 * before it calls Input::BeginFrame, so they take effect in the same frame unless Input holds one
 * back. The mouse and the fingers draw on one set of small ids, with mouseDown_ and fingers_
 * recording who is down. CancelAll clears both when the window loses focus or the app goes to the
 * background.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

constexpr int kMouseFinger = 0;

// SDL measures y downwards from the top, so it is flipped: y 0.25 on a screen 800 pixels high
// becomes 600.
Vec2 NormalizedToScreen(float x, float y) {
    return {x * static_cast<float>(Screen::Width()), (1.0f - y) * static_cast<float>(Screen::Height())};
}

}  // namespace

// Input's state is static and outlives this object, so it is cleared here and again in the
// destructor to keep touches from leaking from one engine to the next.
InputSystem::InputSystem(bool readSdlEvents) : readSdlEvents_(readSdlEvents) {
    Input::Reset();
}

InputSystem::~InputSystem() {
    Input::Reset();
}

void InputSystem::BeginFrame() {
    eventsThisFrame_ = 0;
    // SDL's events may not be running even when reading them was asked for; only injected input is
    // published then.
    if (readSdlEvents_ && SDL_WasInit(SDL_INIT_EVENTS)) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            ++eventsThisFrame_;
            Handle(event);
        }
    }
    Input::BeginFrame();
}

bool InputSystem::Quiet() const {
    // This describes the frame last begun. A finger lifted in it still counts, since its Ended
    // touch is in the list until the next BeginFrame.
    return eventsThisFrame_ == 0 && Input::TouchCount() == 0 && !Input::BackKeyDown();
}

bool InputSystem::TakeRepaintRequest() {
    return std::exchange(repaint_, false);
}

void InputSystem::WaitForEvent(double seconds) const {
    if (seconds <= 0) return;
    if (readSdlEvents_ && SDL_WasInit(SDL_INIT_EVENTS)) {
        // A null event only waits: what arrives is read by the next frame's BeginFrame.
        SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(seconds * 1000.0)));
        return;
    }
    // Without SDL nothing can end the wait early, so it lasts the full time.
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool InputSystem::EventWaiting() const {
    if (!readSdlEvents_ || !SDL_WasInit(SDL_INIT_EVENTS)) return false;
    // SDL_HasEvents looks only at SDL's own queue, so the system's pending events must be pumped
    // into it first.
    SDL_PumpEvents();
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

// Small ids as phones give them: the lowest one free, the mouse's 0 included.
int InputSystem::FingerSlot(int64_t sdlFinger, bool create) {
    if (auto it = fingers_.find(sdlFinger); it != fingers_.end()) return it->second;
    // Moves and lifts must not open a slot: after CancelAll a finger still on the glass gets -1
    // and is ignored until it is pressed again.
    if (!create) return -1;
    auto taken = [&](int candidate) {
        if (candidate == kMouseFinger && mouseDown_) return true;
        for (const auto& [sdl, slot] : fingers_) {
            if (slot == candidate) return true;
        }
        return false;
    };
    // With the mouse held, the first finger gets 1. With fingers 0 and 1 down, lifting 0 gives the
    // next finger 0 again; if that happens within one frame, Input holds the new press back until
    // the old touch has been shown as Ended.
    int id = 0;
    while (taken(id)) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

Vec2 InputSystem::WindowToScreen(uint32_t windowId, int x, int y) const {
    // Mouse positions come in window units, which can differ from screen pixels, so they are
    // scaled by the window's size. In a 400 x 300 window over an 800 x 600 screen, a click at
    // (100, 75) becomes (200, 450). The screen's size stands in when the window is no longer
    // found.
    int w = Screen::Width(), h = Screen::Height();
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    return NormalizedToScreen(static_cast<float>(x) / static_cast<float>(w > 0 ? w : 1),
                              static_cast<float>(y) / static_cast<float>(h > 0 ? h : 1));
}

void InputSystem::CancelAll() {
    if (mouseDown_) Input::InjectTouchCancel(kMouseFinger);
    for (const auto& [sdl, id] : fingers_) Input::InjectTouchCancel(id);
    mouseDown_ = false;
    // The ids are needed for the cancels above, so the map is emptied last.
    fingers_.clear();
}

void InputSystem::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quitRequested_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quitRequested_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The lift may happen while another window has the focus and never be reported
                // here, which would leave the finger stuck down.
                CancelAll();
                if (Engine* engine = Engine::Current()) engine->ApplicationFocus(false);
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                if (Engine* engine = Engine::Current()) engine->ApplicationFocus(true);
            }
            // A browser tab that is hidden, or a minimised window, is an app sent to the background.
            if (e.window.event == SDL_WINDOWEVENT_HIDDEN && !hiddenPaused_) {
                hiddenPaused_ = true;
                CancelAll();
                if (Engine* engine = Engine::Current()) engine->ApplicationPause(true);
            }
            if (e.window.event == SDL_WINDOWEVENT_SHOWN && hiddenPaused_) {
                hiddenPaused_ = false;
                repaint_ = true;
                if (Engine* engine = Engine::Current()) engine->ApplicationPause(false);
            }
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESTORED) {
                repaint_ = true;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            CancelAll();
            if (Engine* engine = Engine::Current()) engine->ApplicationPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            repaint_ = true;
            if (Engine* engine = Engine::Current()) engine->ApplicationPause(false);
            break;
        case SDL_DROPFILE:
            if (e.drop.file) {
                // The path is copied into a std::string before SDL's buffer, which the receiver of
                // the event must free, is released.
                Input::InjectDroppedFile(e.drop.file);
                SDL_free(e.drop.file);
            }
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, so holding the key down counts as one press.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                Input::InjectBackKey();
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can also report a finger as a mouse; taking those events would make a second
            // touch of the same finger.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            if (mouseDown_) {
                Input::InjectTouchDown(kMouseFinger,
                                       WindowToScreen(e.button.windowID, e.button.x, e.button.y));
            } else {
                Input::InjectTouchUp(kMouseFinger, WindowToScreen(e.button.windowID, e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Without the button held, a moving mouse is no touch at all.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            Input::InjectTouchMove(kMouseFinger, WindowToScreen(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
            Input::InjectTouchDown(FingerSlot(e.tfinger.fingerId, true),
                                   NormalizedToScreen(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (int id = FingerSlot(e.tfinger.fingerId, false); id >= 0) {
                Input::InjectTouchMove(id, NormalizedToScreen(e.tfinger.x, e.tfinger.y));
            }
            break;
        case SDL_FINGERUP:
            if (int id = FingerSlot(e.tfinger.fingerId, false); id >= 0) {
                Input::InjectTouchUp(id, NormalizedToScreen(e.tfinger.x, e.tfinger.y));
                // The slot is freed only after the lift was sent under its id.
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
