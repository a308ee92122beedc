#include "platform/tween/TweenSystem.h"

#include <algorithm>

#include "platform/time/Time.h"

namespace engine {
namespace {

// Frame deltas are floats summed into a double; this absorbs their rounding so a 0.5 s tween
// ends on frame 30 at 60 fps rather than on frame 31.
constexpr double kTimeSlack = 1e-6;

TweenSystem* gCurrent = nullptr;
uint64_t gNextId = 1;  // shared by all systems, so a handle never names another system's tween

// Destruction is queued on the root of a subtree, so look up the whole parent chain.
bool DestroyQueued(const Object& object) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        if (t->GetObject().DestroyRequested()) return true;
    }
    return false;
}

Vec3 Lerp(Vec3 a, Vec3 b, float w) {
    return a + (b - a) * w;
}

// The driven property as it is now, in the space the tween works in.
Vec3 Read(const TweenRecord& record, const Transform& transform) {
    switch (record.kind) {
        case TweenRecord::Kind::MoveTo:
            return transform.Position();
        case TweenRecord::Kind::LocalMoveTo:
        case TweenRecord::Kind::LocalMoveBy:
            return transform.LocalPosition();
        default:
            return transform.LocalScale();
    }
}

void Apply(const TweenRecord& record, Transform& transform, Vec3 value) {
    switch (record.kind) {
        case TweenRecord::Kind::MoveTo:
            transform.SetPosition(value);
            break;
        case TweenRecord::Kind::LocalMoveTo:
        case TweenRecord::Kind::LocalMoveBy:
            transform.SetLocalPosition(value);
            break;
        default:
            transform.SetLocalScale(value);
            break;
    }
}

}  // namespace

TweenSystem::TweenSystem() : previous_(gCurrent) {
    gCurrent = this;
}

TweenSystem::~TweenSystem() {
    if (gCurrent == this) gCurrent = previous_;
}

TweenSystem* TweenSystem::Current() {
    return gCurrent;
}

uint64_t TweenSystem::Add(TweenRecord record) {
    record.id = gNextId++;
    record.bornFrame = frame_;
    records_.push_back(std::move(record));
    return records_.back().id;
}

TweenRecord* TweenSystem::Find(uint64_t id) {
    auto it = std::lower_bound(records_.begin(), records_.end(), id,
                               [](const TweenRecord& r, uint64_t key) { return r.id < key; });
    if (it == records_.end() || it->id != id || it->finished) return nullptr;
    return &*it;
}

void TweenSystem::BeginNow(uint64_t id) {
    if (TweenRecord* record = Find(id)) Begin(*record);
}

void TweenSystem::Kill(uint64_t id) {
    if (TweenRecord* record = Find(id)) record->finished = true;
}

void TweenSystem::Kill(const Object& object) {
    for (TweenRecord& record : records_) {
        if (record.target == &object) record.finished = true;
    }
}

bool TweenSystem::IsTweening(const Object& object) const {
    return std::any_of(records_.begin(), records_.end(),
                       [&](const TweenRecord& r) { return !r.finished && r.target == &object; });
}

int TweenSystem::Count() const {
    return static_cast<int>(
        std::count_if(records_.begin(), records_.end(), [](const TweenRecord& r) { return !r.finished; }));
}

void TweenSystem::BeginFrame() {
    ++frame_;
}

void TweenSystem::LateUpdate() {
    // Every tween due to begin takes over its property before any tween moves, so a replaced
    // tween does not get one last step in the frame its successor begins. Tweens made by
    // completion callbacks during the second pass wait for the next frame.
    const size_t count = records_.size();
    for (size_t i = 0; i < count; ++i) Advance(records_[i]);
    for (size_t i = 0; i < count; ++i) Move(i);
    std::erase_if(records_, [](const TweenRecord& r) { return r.finished; });
}

void TweenSystem::Begin(TweenRecord& record) {
    Object* object = record.target.Get();
    if (!object) return;
    Vec3 now = Read(record, object->GetTransform());
    for (TweenRecord& other : records_) {
        if (&other != &record && other.begun && !other.finished && other.target == object &&
            other.GetProperty() == record.GetProperty()) {
            other.finished = true;  // replaced: its completion callback never runs
            // A popup caught growing in is not at its size yet: growing again returns to the
            // size the caught growth was heading back to, not to the small size it had reached.
            if (record.kind == TweenRecord::Kind::ScaleFrom && other.kind == TweenRecord::Kind::ScaleFrom) {
                now = other.to;
            }
        }
    }
    switch (record.kind) {
        case TweenRecord::Kind::LocalMoveBy:
            record.from = now;
            record.to = now + record.goal;
            break;
        case TweenRecord::Kind::ScaleFrom:
            record.from = record.goal;
            record.to = now;
            break;
        default:
            record.from = now;
            record.to = record.goal;
            break;
    }
    record.begun = true;
}

bool TweenSystem::MovesThisFrame(const TweenRecord& record) const {
    return !record.finished && record.bornFrame != frame_;
}

void TweenSystem::Advance(TweenRecord& record) {
    if (!MovesThisFrame(record)) return;
    Object* object = record.target.Get();
    if (!object || DestroyQueued(*object)) {
        record.finished = true;  // the object is gone: stop without a word
        return;
    }
    record.elapsed += record.realTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (!record.begun && record.elapsed + kTimeSlack >= record.delay) Begin(record);
}

void TweenSystem::Move(size_t index) {
    TweenRecord& record = records_[index];
    if (!MovesThisFrame(record) || !record.begun) return;
    Object* object = record.target.Get();
    if (!object) return;
    Transform& transform = object->GetTransform();
    double running = std::max(record.elapsed - record.delay, 0.0);
    if (running + kTimeSlack < record.duration) {
        float weight = Evaluate(record.ease, static_cast<float>(running / record.duration));
        Apply(record, transform, Lerp(record.from, record.to, weight));
        return;
    }
    Apply(record, transform, record.to);  // the last step lands exactly on the target
    record.finished = true;
    std::function<void()> onComplete = std::move(record.onComplete);
    if (onComplete) onComplete();  // may add tweens, so `record` is not touched after this
}

}  // namespace engine
