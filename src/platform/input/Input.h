#pragma once
// Input: the touches and the back key of the current frame, read by game code from anywhere on
// the main thread. Raw events (from SDL through the InputSystem, or injected by tests and
// automation through the same calls) queue up between frames; Input::BeginFrame turns them into
// this frame's touches at the start of the frame, so a whole frame sees one consistent state.
//
// A touch that goes down and up before a frame starts is seen Began in one frame and Ended in the
// next, never lost. Positions are screen pixels, origin bottom-left, y up.

#include <mutex>
#include <string>
#include <vector>

#include "platform/input/Touch.h"

namespace engine {

class Input {
public:
    static int TouchCount() { return static_cast<int>(State().touches.size()); }
    // The index-th touch of this frame, in the order the fingers went down; throws
    // std::out_of_range for a bad index.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches() { return State().touches; }
    // True during the one frame after the back key (Escape, or Android's back button) went down.
    static bool BackKeyDown() { return State().backKeyDown; }
    // The files dropped on the window (a desktop's drag and drop) that this frame sees, in order.
    static const std::vector<std::string>& DroppedFiles() { return State().dropped; }

    // Raw events for the next frame. A finger id already down is moved by a second "down".
    static void InjectTouchDown(int fingerId, Vec2 position);
    static void InjectTouchMove(int fingerId, Vec2 position);
    static void InjectTouchUp(int fingerId, Vec2 position);
    static void InjectTouchCancel(int fingerId);
    static void InjectBackKey();
    // From any thread (a file chooser waited for on a thread of its own).
    static void InjectDroppedFile(std::string path);

    // Phase 1 of the frame (the InputSystem calls it): applies the queued events.
    static void BeginFrame();
    // Forgets every touch and queued event (a fresh engine, or a test).
    static void Reset();

private:
    enum class EventKind { Down, Move, Up, Cancel };
    struct Event {
        EventKind kind;
        int fingerId;
        Vec2 position;
    };
    struct Tracked {
        Touch touch;
        Vec2 frameStart;  // where the finger was when the frame began
    };
    struct InputState {
        std::vector<Touch> touches;
        std::vector<Tracked> tracked;
        std::vector<Event> queued;
        bool backKeyQueued = false;
        bool backKeyDown = false;
        std::vector<std::string> droppedQueued;
        std::vector<std::string> dropped;
    };
    static InputState& State();
    static std::mutex& DroppedLock();
    static bool Apply(InputState& state, const Event& event);
};

}  // namespace engine
