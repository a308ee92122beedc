/*
 * Builds tween records and hands them to the current TweenSystem, which does the moving. The
 * factories pack their arguments through Make and return a handle holding only an id. Handle calls
 * look the record up again, so they do nothing once the tween has ended. Without a system,
 * starting a tween throws, while handle calls and kills have no effect.
 */
#include "platform/tween/Tween.h"

#include <stdexcept>

#include "platform/tween/TweenSystem.h"

namespace engine {
namespace {

TweenSystem& System() {
    TweenSystem* system = TweenSystem::Current();
    if (!system) throw std::logic_error("Tween: no TweenSystem exists; make one and add it to the engine");
    return *system;
}

// The pointer is for immediate use, since the next Add may move the records. Id 0, from a default
// handle, matches nothing because ids start at 1.
TweenRecord* Record(uint64_t id) {
    TweenSystem* system = TweenSystem::Current();
    return system ? system->Find(id) : nullptr;
}

uint64_t Make(Transform& transform, TweenRecord::Kind kind, Vec3 goal, float seconds) {
    TweenRecord record;
    record.target = &transform.GetObject();
    record.kind = kind;
    record.goal = goal;
    record.duration = seconds;
    return System().Add(std::move(record));
}

}  // namespace

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRecord* record = Record(id_)) record->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // The comparison also turns NaN into 0. A ScaleFrom has already begun, so its delay just holds
    // the start scale: 0.2 s with a 0.5 s duration ends at 0.7 s.
    if (TweenRecord* record = Record(id_)) record->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

TweenHandle& TweenHandle::SetRealTime(bool realTime) {
    if (TweenRecord* record = Record(id_)) record->realTime = realTime;
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (TweenRecord* record = Record(id_)) record->onComplete = std::move(callback);
    return *this;
}

bool TweenHandle::IsActive() const {
    return Record(id_) != nullptr;
}

void TweenHandle::Kill() {
    if (TweenSystem* system = TweenSystem::Current()) system->Kill(id_);
}

TweenHandle Tween::MoveTo(Transform& transform, Vec3 worldTarget, float seconds) {
    return TweenHandle(Make(transform, TweenRecord::Kind::MoveTo, worldTarget, seconds));
}

TweenHandle Tween::LocalMoveTo(Transform& transform, Vec3 localTarget, float seconds) {
    return TweenHandle(Make(transform, TweenRecord::Kind::LocalMoveTo, localTarget, seconds));
}

TweenHandle Tween::LocalMoveBy(Transform& transform, Vec3 localDelta, float seconds) {
    return TweenHandle(Make(transform, TweenRecord::Kind::LocalMoveBy, localDelta, seconds));
}

TweenHandle Tween::ScaleTo(Transform& transform, Vec3 scale, float seconds) {
    return TweenHandle(Make(transform, TweenRecord::Kind::ScaleTo, scale, seconds));
}

TweenHandle Tween::ScaleFrom(Transform& transform, Vec3 from, float seconds) {
    uint64_t id = Make(transform, TweenRecord::Kind::ScaleFrom, from, seconds);
    // With scale 1 and `from` 0 this fixes a run from 0 to 1; after the jump it would read 0 and
    // stay there.
    System().BeginNow(id);  // reads the scale to return to before jumping away from it
    transform.SetLocalScale(from);
    return TweenHandle(id);
}

void Tween::Kill(const Object& object) {
    // Only marks records as finished, so a completion callback can call it while the system is
    // walking its list.
    if (TweenSystem* system = TweenSystem::Current()) system->Kill(object);
}

bool Tween::IsTweening(const Object& object) {
    TweenSystem* system = TweenSystem::Current();
    return system && system->IsTweening(object);
}

}  // namespace engine
