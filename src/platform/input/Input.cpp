/*
 * Queues raw touch, back key and dropped file events, and turns them into one frame's state in
 * BeginFrame. Everything lives in the single InputState behind State(): `tracked` carries fingers
 * from frame to frame, while `touches` is the copy that readers see, rebuilt each frame. Apply
 * works like a small state machine for each finger and may refuse an event, which BeginFrame then
 * puts back in the queue. Only the dropped file queue is filled under a lock; the other inject
 * calls belong on the main thread.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

Input::InputState& Input::State() {
    static InputState state;
    return state;
}

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        throw std::out_of_range("Input::GetTouch: no touch " + std::to_string(index) + " (there are " +
                                std::to_string(touches.size()) + ")");
    }
    return touches[static_cast<size_t>(index)];
}

void Input::InjectTouchDown(int fingerId, Vec2 position) {
    State().queued.push_back({EventKind::Down, fingerId, position});
}
void Input::InjectTouchMove(int fingerId, Vec2 position) {
    State().queued.push_back({EventKind::Move, fingerId, position});
}
void Input::InjectTouchUp(int fingerId, Vec2 position) {
    State().queued.push_back({EventKind::Up, fingerId, position});
}
void Input::InjectTouchCancel(int fingerId) {
    // The position is left empty because Apply ignores it for a cancel, so the touch ends where it
    // last was.
    State().queued.push_back({EventKind::Cancel, fingerId, {}});
}
void Input::InjectDroppedFile(std::string path) {
    const std::lock_guard<std::mutex> lock(DroppedLock());
    State().droppedQueued.push_back(std::move(path));
}

std::mutex& Input::DroppedLock() {
    static std::mutex lock;
    return lock;
}

void Input::InjectBackKey() {
    State().backKeyQueued = true;
}

// Applies one event to this frame's touches; false when it must wait for the next frame, because
// the finger already began or ended this frame and each phase deserves a frame of its own.
bool Input::Apply(InputState& state, const Event& event) {
    auto it = std::find_if(state.tracked.begin(), state.tracked.end(),
                           [&](const Tracked& t) { return t.touch.fingerId == event.fingerId; });
    // Only a press can start a touch; a move or lift for an unknown finger is used up without
    // effect, such as one arriving after its touch was cancelled and removed.
    if (it == state.tracked.end()) {
        if (event.kind == EventKind::Down) {
            state.tracked.push_back(
                {{event.fingerId, event.position, {}, TouchPhase::Began}, event.position});
        }
        return true;
    }
    Touch& touch = it->touch;
    if (IsOver(touch.phase)) return event.kind != EventKind::Down;  // a new press waits; stray moves drop
    switch (event.kind) {
        case EventKind::Down:
            touch.position = event.position;
            return true;
        case EventKind::Move:
            // A Began touch reports no delta, so a move in its frame would be lost to the paddle.
            if (touch.phase == TouchPhase::Began) return false;
            touch.position = event.position;
            return true;
        case EventKind::Up:
        case EventKind::Cancel:
            if (touch.phase == TouchPhase::Began) return false;
            if (event.kind == EventKind::Up) touch.position = event.position;
            touch.phase = event.kind == EventKind::Up ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
    }
    return true;
}

void Input::BeginFrame() {
    InputState& state = State();
    // Ended touches were shown for their one frame, so they go before new events are applied; this
    // lets a waiting press reuse the finger id.
    std::erase_if(state.tracked, [](const Tracked& t) { return IsOver(t.touch.phase); });
    for (Tracked& t : state.tracked) {
        t.frameStart = t.touch.position;
        t.touch.phase = TouchPhase::Stationary;
    }
    std::vector<Event> events;
    events.swap(state.queued);
    // Once one event of a finger waits, its later ones must too, or a lift could overtake a move.
    // Down, move and up queued together give Began in this frame, then the move and Ended in the
    // next.
    std::set<int> waiting;  // fingers whose events wait for the next frame, kept in order
    for (const Event& event : events) {
        if (waiting.count(event.fingerId) || !Apply(state, event)) {
            waiting.insert(event.fingerId);
            state.queued.push_back(event);
        }
    }
    state.touches.clear();
    for (Tracked& t : state.tracked) {
        Touch& touch = t.touch;
        // The delta runs from the frame's start to its last position, so several moves add up to
        // one, an Ended touch still carries its final movement, and a finger that returns to where
        // it started stays Stationary.
        touch.deltaPosition = touch.phase == TouchPhase::Began ? Vec2{} : touch.position - t.frameStart;
        if (touch.phase == TouchPhase::Stationary && touch.deltaPosition != Vec2{})
            touch.phase = TouchPhase::Moved;
        state.touches.push_back(touch);
    }
    // The queue is a flag rather than a count: several presses between two frames are seen as one.
    state.backKeyDown = state.backKeyQueued;
    state.backKeyQueued = false;
    const std::lock_guard<std::mutex> lock(DroppedLock());
    // A moved-from vector has no promised contents, so it is cleared before other threads may add
    // to it again.
    state.dropped = std::move(state.droppedQueued);
    state.droppedQueued.clear();
}

void Input::Reset() {
    // Replacing the state also replaces the dropped file queue, which another thread may be
    // filling.
    const std::lock_guard<std::mutex> lock(DroppedLock());
    State() = InputState{};
}

}  // namespace engine
