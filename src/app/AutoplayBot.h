#pragma once
// AutoplayBot: plays a level the way a finger would, through injected touches only: it taps to
// launch a waiting ball and drags the paddle under the lowest falling ball, stepping aside from
// falling punishments as a player would. Idle mode launches
// but never moves the paddle, so every ball is eventually lost (used to test losing).

#include <string>

#include "platform/core/Vector.h"

class AutoplayBot {
public:
    enum class Mode { Follow, Idle };

    explicit AutoplayBot(Mode mode) : mode_(mode) {}
    // "" or "follow" → Follow, "idle" → Idle; false for anything else.
    static bool ParseMode(const std::string& text, Mode& mode);

    // Once a frame, after the frame: the touches it injects arrive with the next frame.
    void Tick();

private:
    void Press();
    void Lift();

    Mode mode_;
    bool down_ = false;
    engine::Vec2 finger_{270, 100};  // screen pixels, origin bottom-left
};
