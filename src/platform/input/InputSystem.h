#pragma once
// InputSystem: phase 1 of the frame. It reads SDL's events (when SDL video runs), turns fingers
// and the left mouse button (touch 0) into touches and Escape or Android's back button into the
// back key, then publishes the frame's input through Input::BeginFrame. Window close and quit
// requests are kept for the app's loop to read; focus changes and the app going to the background
// reach every live component at once (Engine::ApplicationFocus, Engine::ApplicationPause). Headless, there
// are no SDL events and only injected input arrives.

#include <cstdint>
#include <map>

#include "platform/core/Engine.h"
#include "platform/core/Vector.h"

union SDL_Event;

namespace engine {

class InputSystem : public EngineSystem {
public:
    // `readSdlEvents` false never touches SDL (tests, headless runs).
    explicit InputSystem(bool readSdlEvents = true);
    ~InputSystem() override;

    void BeginFrame() override;

    // The window was closed or the system asked the app to quit.
    bool QuitRequested() const { return quitRequested_; }
    // No event reached this frame, no finger is down and the back key was not pressed: nothing
    // a player did asks for another frame.
    bool Quiet() const;
    // The window was uncovered, resized or restored since the last call: its pixels must be drawn
    // again even if the frame did not change.
    bool TakeRepaintRequest();
    // Blocks until an event is waiting (it stays queued for the next frame) or `seconds` pass.
    void WaitForEvent(double seconds) const;
    // True when an event is queued for the next frame; it stays queued.
    bool EventWaiting() const;

private:
    void Handle(const SDL_Event& event);
    int FingerSlot(int64_t sdlFinger, bool create);
    Vec2 WindowToScreen(uint32_t windowId, int x, int y) const;
    void CancelAll();

    bool readSdlEvents_;
    bool quitRequested_ = false;
    bool mouseDown_ = false;
    bool repaint_ = false;
    bool hiddenPaused_ = false;  // the window was hidden and the engine told the app it is paused
    int eventsThisFrame_ = 0;
    std::map<int64_t, int> fingers_;  // SDL finger id to the small id the game sees
};

}  // namespace engine
