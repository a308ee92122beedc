#include "app/AutoplayBot.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "game/level/LevelGenerator.h"
#include "game/play/PlayerController.h"
#include "game/powerups/PowerUpType.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"

namespace {

using _0_Quarrion::Scripts::LevelGenerator;
using _0_Quarrion::Scripts::PlayerController;
using _0_Quarrion::Scripts::PowerUpType;

struct Target {
    float x = 0;
    float seconds = std::numeric_limits<float>::max();  // until it reaches the paddle's height
    float vx = 0;                                       // world units per second across
};

// The x of the lowest ball on its way down, or of the lowest ball when none falls.
std::optional<Target> BallTarget(const PlayerController& player) {
    if (!player.ballT) return std::nullopt;
    std::optional<Target> target;
    float lowest = std::numeric_limits<float>::max();
    bool falling = false;
    const float paddleY = player.GetTransform().Position().y;
    for (engine::Transform* child : player.ballT->GetTransform().Children()) {
        engine::Object& ball = child->GetObject();
        if (!ball.ActiveInHierarchy()) continue;
        engine::Vec3 at = child->Position();
        // Once a falling ball is found only a lower falling one can take its place: a thousand
        // balls are mostly passed over here, before their tag and body are looked up.
        if (falling && at.y >= lowest) continue;
        if (!ball.CompareTag("Ball")) continue;
        auto* body = ball.GetComponent<engine::Rigidbody2D>();
        bool down = body && body->Velocity().y < 0;
        if ((down && !falling) || ((down == falling) && at.y < lowest)) {
            lowest = at.y;
            falling = falling || down;
            target = Target{at.x, std::numeric_limits<float>::max(), body ? body->Velocity().x : 0.0f};
            if (down) target->seconds = (at.y - paddleY) / -body->Velocity().y;
        }
    }
    return target;
}

// A pickup on its way down: where it is, when it reaches the paddle's height, how wide it is.
struct Falling {
    float x = 0;
    float seconds = 0;  // below 0 once past the paddle's middle
    float radius = 0;
    bool punishment = false;
};

std::vector<Falling> FallingPickups(const PlayerController& player) {
    std::vector<Falling> out;
    if (!player.powerupsT) return out;
    const float paddleY = player.GetTransform().Position().y;
    for (engine::Transform* child : player.powerupsT->GetTransform().Children()) {
        engine::Object& pickup = child->GetObject();
        auto* kind = pickup.GetComponent<PowerUpType>();
        if (!pickup.ActiveInHierarchy() || !kind || kind->fallSpeed <= 0) continue;
        const auto* circle = pickup.GetComponent<engine::CircleCollider2D>();
        const engine::Vec3 at = child->Position();
        out.push_back({at.x, (at.y - paddleY) / kind->fallSpeed,
                       circle ? circle->Radius() * std::abs(child->LossyScale().x) : 0.0f,
                       kind->myPowerUpType == PowerUpType::PowerUp::Bomb ||
                           kind->myPowerUpType == PowerUpType::PowerUp::PaddleSizeShrink});
    }
    return out;
}

// The pickup worth catching (not a punishment) that reaches the paddle first.
std::optional<Target> PickupTarget(const std::vector<Falling>& pickups) {
    std::optional<Target> first;
    for (const Falling& p : pickups) {
        if (p.punishment || p.seconds < 0) continue;
        if (!first || p.seconds < first->seconds) first = Target{p.x, p.seconds};
    }
    return first;
}

// Punishments that reach the paddle before the ball, or soon: the paddle steps aside from each,
// just far enough, to the nearer side unless only the other still meets the ball. With the last
// ball in play arriving first, the ball matters more than a punishment it would have to let pass.
float DodgePunishments(float aim, const Target& ball, const std::vector<Falling>& pickups, float half,
                       bool spareBalls) {
    constexpr float kSoon = 0.35f;   // seconds: near enough that the paddle must be clear now
    constexpr float kPast = -0.15f;  // still passing through the paddle's height
    constexpr float kMargin = 1.0f;  // world units of air between the paddle's end and the pickup
    auto meets = [&](float x) { return std::abs(x - ball.x) < half; };
    for (const Falling& p : pickups) {
        if (!p.punishment || p.seconds < kPast || (p.seconds > kSoon && p.seconds > ball.seconds)) continue;
        const float clear = half + p.radius + kMargin;
        if (std::abs(aim - p.x) >= clear) continue;
        const float left = p.x - clear;
        const float right = p.x + clear;
        float step = std::abs(left - aim) <= std::abs(right - aim) ? left : right;
        const float other = step == left ? right : left;
        if (!meets(step) && meets(other)) step = other;
        if (!meets(step) && !spareBalls && ball.seconds <= p.seconds) continue;
        aim = step;
    }
    return aim;
}

int BallsInPlay(const PlayerController& player) {
    if (!player.ballT) return 0;
    int count = 0;
    for (engine::Transform* child : player.ballT->GetTransform().Children()) {
        count += child->GetObject().ActiveInHierarchy() && child->GetObject().CompareTag("Ball");
    }
    return count;
}

// Which way the standing bricks lie from x: -1 left, 1 right (their mean position).
float SideOfBricks(float x) {
    LevelGenerator* level = LevelGenerator::Instance.Get();
    if (!level || level->colorCellsList.empty()) return 0;
    double sum = 0;
    int count = 0;
    for (const auto& brick : level->colorCellsList) {
        if (!brick) continue;
        sum += brick->GetTransform().Position().x;
        ++count;
    }
    if (count == 0) return 0;
    return sum / count > x ? 1.0f : -1.0f;
}

}  // namespace

bool AutoplayBot::ParseMode(const std::string& text, Mode& mode) {
    if (text.empty() || text == "follow") {
        mode = Mode::Follow;
    } else if (text == "person") {
        mode = Mode::Person;
    } else if (text == "idle") {
        mode = Mode::Idle;
    } else {
        return false;
    }
    return true;
}

// On the open field above the paddle: a finger on the booster panel below it would be the UI's.
void AutoplayBot::Press() {
    finger_ = {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.3f};
    engine::Input::InjectTouchDown(0, finger_);
    down_ = true;
}

void AutoplayBot::Lift() {
    engine::Input::InjectTouchUp(0, finger_);
    down_ = false;
}

int StandingBricks() {
    LevelGenerator* level = LevelGenerator::Instance.Get();
    if (!level) return 0;
    int count = 0;
    for (const auto& brick : level->colorCellsList) count += brick && brick->ActiveInHierarchy();
    return count;
}

void AutoplayBot::LogMilestones(const PlayerController& player) {
    const int standing = StandingBricks();
    const double now = engine::Time::GameTime();
    const std::string at = std::to_string(now);
    if (bricksAtStart_ == 0) {
        bricksAtStart_ = standing;
        nextCountAt_ = now;
        engine::Log::Info("autoplay: play starts at " + at + " s with " + std::to_string(standing) +
                          " bricks");
    }
    if (now >= nextCountAt_) {
        nextCountAt_ += kCountEvery;
        engine::Log::Info("autoplay: in play at " + at + " s: " + std::to_string(BallsInPlay(player)) +
                          " balls, " + std::to_string(standing) + " bricks, frame " +
                          std::to_string(engine::Time::FrameCount()));
    }
    if (!lastTwentiethLogged_ && standing * 20 <= bricksAtStart_) {
        lastTwentiethLogged_ = true;
        engine::Log::Info("autoplay: the last twentieth (" + std::to_string(standing) + " bricks) at " + at +
                          " s");
    }
    if (!clearedLogged_ && standing == 0) {
        clearedLogged_ = true;
        engine::Log::Info("autoplay: the last brick goes at " + at + " s");
    }
}

// Where a ball seen at `x` moving `vx` across will be `seconds` later, off the side walls of a field
// `halfWidth` either side of the middle.
float Landing(float x, float vx, float seconds, float halfWidth) {
    if (halfWidth <= 0) return x;
    const float span = 4 * halfWidth;
    float p = std::fmod(x + vx * seconds + halfWidth, span);
    if (p < 0) p += span;
    return p <= 2 * halfWidth ? p - halfWidth : 3 * halfWidth - p;
}

bool AutoplayBot::PersonTarget(float ballX, float ballVx, float& seconds, float half, float& aim) {
    constexpr double kReaction = 0.2;  // seconds between seeing and moving
    constexpr double kAimHeld = 0.6;   // a person's error changes about this often
    constexpr float kAimSpread = 0.6f;
    const double now = engine::Time::GameTime();
    seen_.push_back({now, ballX, seconds, ballVx});
    while (seen_.size() > 1 && seen_[1].at <= now - kReaction) seen_.pop_front();
    if (seen_.front().at > now - kReaction) return false;  // nothing seen long enough ago yet
    if (now >= nextAimDraw_) {
        aimError_ = std::uniform_real_distribution<float>(-kAimSpread, kAimSpread)(aimDraws_);
        nextAimDraw_ = now + kAimHeld;
    }
    // What was seen then, carried on to the paddle's height: a person reads the ball's flight.
    const Seen& then = seen_.front();
    const bool falling = then.seconds < std::numeric_limits<float>::max();
    const engine::Camera* view = engine::Camera::Main();
    const float field =
        view ? view->orthographicSize * engine::Screen::Width() / engine::Screen::Height() : 0;
    aim = (falling ? Landing(then.x, then.vx, then.seconds, field) : then.x) + aimError_ * half;
    seconds = then.seconds;
    return true;
}

void AutoplayBot::Tick() {
    PlayerController* player = PlayerController::Instance.Get();
    if (!player || !player->_startGame) {
        if (down_) Lift();
        return;
    }
    LogMilestones(*player);
    if (!player->firstTouch) {
        // A tap: down one frame, up the next, which launches the waiting ball.
        down_ ? Lift() : Press();
        return;
    }
    if (mode_ == Mode::Idle) return;
    // The paddle gets anywhere within a frame, so a pickup that arrives before the ball is caught
    // on the way.
    std::optional<Target> ball = BallTarget(*player);
    const std::vector<Falling> pickups = FallingPickups(*player);
    std::optional<Target> pickup = PickupTarget(pickups);
    if (!ball) return;
    const bool chasePickup = mode_ != Mode::Person && pickup && pickup->seconds < ball->seconds;
    if (!down_) {
        Press();
        return;
    }
    // The paddle moves by the finger's movement in world units times the drag gain.
    const engine::Camera* view = engine::Camera::Main();
    if (!view) return;
    const float gain = player->paddleSpeed / view->PixelsPerUnit();
    if (gain <= 0) return;
    // A ball leaves the paddle tilted to the half it strikes: meet it with the half that sends it
    // toward the bricks still standing.
    const float half = player->PaddleHalfWidth();
    float aim = chasePickup ? pickup->x : ball->x - SideOfBricks(ball->x) * half * 0.5f;
    if (mode_ == Mode::Person) {
        const float towardTheBricks = aim - ball->x;
        if (!PersonTarget(ball->x, ball->vx, ball->seconds, half, aim)) return;
        aim += towardTheBricks;
    }
    aim = DodgePunishments(aim, *ball, pickups, half, BallsInPlay(*player) > 1);
    float dx = aim - player->GetTransform().Position().x;
    finger_.x += dx / gain;
    engine::Input::InjectTouchMove(0, finger_);
}
