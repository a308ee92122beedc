#pragma once
// Tween: eases an object's position or scale to a value over a number of seconds, for popups
// growing in, pages sliding, lists scrolling and buttons squashing. UI elements are objects whose
// local position is their anchored place on the canvas, so the same calls animate the UI:
//
//   engine::Tween::ScaleFrom(panel, {0, 0, 1}, 0.5f).SetEase(engine::Ease::OutBack);
//   engine::Tween::MoveTo(coin, counter.Position(), 1.0f).SetDelay(0.2f).OnComplete([] { ... });
//
// Rules shared by every tween:
//  - Made from any hook or callback; it first moves in the next frame's late phase (TweenSystem).
//  - Runs on game time (it stands still while the time scale is 0) unless SetRealTime is asked for.
//  - Begins when its delay has passed: then it reads its start value, and the running tween of the
//    same property (position or scale) on the same object is dropped; the dropped one's completion
//    callback does not run. ScaleFrom begins at once, delay or not.
//  - The last step sets the end value exactly, then the completion callback runs, once.
//  - It stops quietly, without its callback, when its object is destroyed or it is killed.
//  - The default ease is Linear.
// A TweenSystem must exist (the app makes one; tests make their own), else the calls throw
// std::logic_error.

#include <cstdint>
#include <functional>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"
#include "platform/tween/Ease.h"

namespace engine {

// Names one tween. Cheap to copy; it reads as inactive once the tween has ended, and its setters
// then do nothing. Setters are meant for right after the tween is made, before it first moves.
class TweenHandle {
public:
    TweenHandle() = default;

    TweenHandle& SetEase(Ease ease);
    // Seconds (on the tween's own clock) before the tween begins; negative means none.
    TweenHandle& SetDelay(float seconds);
    // True: the tween counts real time and keeps running while the game is paused.
    TweenHandle& SetRealTime(bool realTime = true);
    // Runs once after the end value is set. It may start or kill tweens and destroy objects.
    TweenHandle& OnComplete(std::function<void()> callback);

    // Waiting for its delay or running.
    bool IsActive() const;
    // Stops it where it is, without its completion callback.
    void Kill();

private:
    friend class Tween;
    explicit TweenHandle(uint64_t id) : id_(id) {}

    uint64_t id_ = 0;
};

class Tween {
public:
    // To a world position, over `seconds`.
    static TweenHandle MoveTo(Transform& transform, Vec3 worldTarget, float seconds);
    // To a local position (for UI: the anchored position in canvas units).
    static TweenHandle LocalMoveTo(Transform& transform, Vec3 localTarget, float seconds);
    // By a local offset, measured from where the object is when the tween begins.
    static TweenHandle LocalMoveBy(Transform& transform, Vec3 localDelta, float seconds);
    // To a local scale.
    static TweenHandle ScaleTo(Transform& transform, Vec3 scale, float seconds);
    // Jumps to `from` at once and grows (or shrinks) back to the local scale it has now; caught
    // while an earlier ScaleFrom still runs, back to the scale that one was returning to.
    static TweenHandle ScaleFrom(Transform& transform, Vec3 from, float seconds);

    // Stops every tween of the object, waiting or running, without completion callbacks.
    static void Kill(const Object& object);
    // True while a tween of the object waits or runs.
    static bool IsTweening(const Object& object);
};

}  // namespace engine
