#pragma once
// Touch: one finger on the screen as the game sees it during a frame. Positions and deltas are
// screen pixels with the origin at the bottom-left corner, y up (the camera's screen space).

#include "platform/core/Vector.h"

namespace engine {

enum class TouchPhase {
    Began,       // the finger went down this frame
    Moved,       // it moved since the last frame
    Stationary,  // it is down and did not move
    Ended,       // it was lifted this frame; the touch is gone next frame
    Canceled,    // the system took it away (focus lost); gone next frame
};

struct Touch {
    int fingerId = 0;    // stable while the finger is down; the mouse is finger 0
    Vec2 position;       // pixels, bottom-left origin
    Vec2 deltaPosition;  // pixels moved since the last frame (zero in Began)
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
