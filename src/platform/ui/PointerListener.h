#pragma once
// Pointer events that UI components receive from the EventSystem. A component that derives from
// PointerListener (besides Component) gets the pointer going down and up on its element: the
// nearest such element above the touched graphic takes the touch. A DragListener (a scroll view)
// takes over a touch once it moves past the drag threshold; the press under it is then cancelled
// (its pointer-up arrives at once and no click follows). All calls run on the main thread in the
// input phase of the frame.

#include "platform/core/Vector.h"

namespace engine {

struct PointerEvent {
    int fingerId = 0;     // -1 for presses made by automation
    Vec2 screenPosition;  // pixels, origin bottom-left
};

class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
};

class DragListener {
public:
    virtual ~DragListener() = default;
    virtual void OnBeginDrag(const PointerEvent&) {}
    // `canvasDelta` is the finger's movement since the last call, in canvas units.
    virtual void OnDrag(const PointerEvent& event, Vec2 canvasDelta) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};

}  // namespace engine
