#pragma once
// TweenSystem: keeps and advances every tween of the game. Plug one into the engine
// (`engine.AddSystem(tweens)`) and it runs in the late phase of each frame, after the Update hooks
// and the due routines. Tweens are started through Tween (Tween.h), which finds the system here.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/tween/Ease.h"

namespace engine {

// One tween as the system keeps it. Game code never touches this; it holds a TweenHandle.
struct TweenRecord {
    enum class Kind { MoveTo, LocalMoveTo, LocalMoveBy, ScaleTo, ScaleFrom };
    // The property a tween drives; a tween that begins replaces the running one of the same
    // property on the same object. World and local moves are both Position.
    enum class Property { Position, Scale };

    uint64_t id = 0;
    Ref<Object> target;
    Kind kind = Kind::MoveTo;
    Vec3 goal;              // target position or scale, local delta, or (ScaleFrom) the start value
    Vec3 from, to;          // fixed when the tween begins
    float duration = 0.0f;  // seconds
    float delay = 0.0f;     // seconds before it begins
    double elapsed = 0.0;   // seconds since it was made, delay included
    Ease ease = Ease::Linear;
    bool realTime = false;  // runs on real time, so it keeps going while the game is paused
    bool begun = false;
    bool finished = false;  // done, replaced or killed: swept at the end of the frame
    uint64_t bornFrame = 0;
    std::function<void()> onComplete;

    Property GetProperty() const {
        return kind == Kind::ScaleTo || kind == Kind::ScaleFrom ? Property::Scale : Property::Position;
    }
};

class TweenSystem : public EngineSystem {
public:
    // While it lives, the newest TweenSystem is the one Tween starts tweens on.
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The system Tween uses, or null when none exists.
    static TweenSystem* Current();

    // Takes a new tween and returns its id. It first moves in the frame after the one it was made
    // in, so a 0.5 s tween made before RunFrames(30) lands on the 30th frame.
    uint64_t Add(TweenRecord record);
    // Begins a tween at once: fixes its start and end and drops the running tween of its property.
    void BeginNow(uint64_t id);
    // The tween with this id while it waits or runs; null once it finished, was replaced or killed.
    // The pointer is valid until the next Add.
    TweenRecord* Find(uint64_t id);

    // Stops tweens without running their completion callbacks.
    void Kill(uint64_t id);
    void Kill(const Object& object);
    bool IsTweening(const Object& object) const;
    // Tweens waiting or running.
    int Count() const;

    void BeginFrame() override;
    void LateUpdate() override;

private:
    bool MovesThisFrame(const TweenRecord& record) const;
    void Advance(TweenRecord& record);  // counts time, drops tweens of gone objects, begins due ones
    void Begin(TweenRecord& record);
    void Move(size_t index);  // sets the eased value; the last step completes the tween

    std::vector<TweenRecord> records_;  // in the order made, so ids ascend
    uint64_t frame_ = 0;
    TweenSystem* previous_ = nullptr;
};

}  // namespace engine
