#pragma once
// AutoplayBot: plays a level the way a finger would, through injected touches only: it taps to
// launch a waiting ball and drags the paddle under the lowest falling ball, stepping aside from
// falling punishments as a player would. Person mode plays as a person does: it sees the balls
// 0.2 s late, misses its aim by a little, and chases no pickups. Idle mode launches
// but never moves the paddle, so every ball is eventually lost (used to test losing).

#include <deque>
#include <random>
#include <string>

#include "platform/core/Vector.h"

namespace _0_Quarrion::Scripts {
class PlayerController;
}

class AutoplayBot {
public:
    enum class Mode { Follow, Person, Idle };

    explicit AutoplayBot(Mode mode) : mode_(mode) {}
    // "" or "follow" → Follow, "person" → Person, "idle" → Idle; false for anything else.
    static bool ParseMode(const std::string& text, Mode& mode);

    // Once a frame, after the frame: the touches it injects arrive with the next frame.
    void Tick();

private:
    struct Seen {
        double at;  // game time
        float x;
        float seconds;
        float vx;
    };
    void Press();
    void Lift();
    // The ball the bot goes for, as a person would have seen it a reaction time ago, aimed with
    // the person's error.
    // Sets `aim`, and `seconds` to the seen ball's time to the paddle; false until enough was seen.
    bool PersonTarget(float ballX, float ballVx, float& seconds, float half, float& aim);
    // Log lines for measuring a level: when play starts, when the last twentieth of the bricks is
    // reached, when the last one goes; and every few seconds of play the balls in play and the
    // bricks standing, which a measurement of many balls checks its count by.
    void LogMilestones(const _0_Quarrion::Scripts::PlayerController& player);

    Mode mode_;
    bool down_ = false;
    engine::Vec2 finger_{270, 100};  // screen pixels, origin bottom-left
    std::deque<Seen> seen_;
    std::minstd_rand aimDraws_{20260103};  // its own draws: the game's seeded ones stay as they are
    float aimError_ = 0;                   // shares of the paddle's half width
    double nextAimDraw_ = 0;
    static constexpr double kCountEvery = 1;  // game seconds
    double nextCountAt_ = 0;
    int bricksAtStart_ = 0;
    bool lastTwentiethLogged_ = false;
    bool clearedLogged_ = false;
};
