#pragma once
// Transform: where an object sits, as a position, a rotation about z in degrees and a local scale
// relative to its parent, plus the ordered list of children (inactive ones included). World values
// are derived through the parent chain and cached; every change bumps a version that caches
// elsewhere (physics bodies, the brick layer) compare against.

#include <cstdint>
#include <vector>

#include "platform/core/Vector.h"

namespace engine {

class Object;
class Transform;

// Told whenever a watched transform's world placement changes, directly or through an ancestor,
// so a cache of placements need not compare every transform it holds.
class TransformWatcher {
public:
    virtual void Moved(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

// 2D affine map: world = M * local, z carried alongside.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    float z = 0;

    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + z}; }
    // Inline: each moved child multiplies its parent's by its own, a ball every physics step.
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b,
                b * o.a + d * o.b,
                a * o.c + c * o.d,
                b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty,
                z + o.z};
    }
    Affine2D Inverse() const;
};

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& GetObject() const { return owner_; }

    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const { return World().Apply({}); }
    void SetPosition(Vec3 world);
    float Rotation() const;  // degrees about z, summed up the parent chain
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;  // world scale, ignoring shear from rotated non-uniform parents
    void Translate(Vec3 delta) { SetPosition(Position() + delta); }

    Vec3 TransformPoint(Vec3 local) const { return World().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldInverse().Apply(world); }
    const Affine2D& World() const { return worldDirty_ ? RecomputeWorld() : world_; }
    // World().Inverse(), kept until the placement changes: every ball under one holder places
    // itself through its holder's inverse each physics step.
    const Affine2D& WorldInverse() const { return inverseDirty_ ? RecomputeInverse() : worldInverse_; }

    Transform* Parent() const { return parent_; }
    // Re-parents under `parent` (null: a root of the scene). worldPositionStays keeps the world
    // position, rotation and scale; otherwise the local values are kept. Objects activate or
    // deactivate to match the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    int SiblingIndex() const;
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    // Bumped whenever this transform's world placement changes, including through an ancestor.
    uint64_t Version() const { return version_; }
    // One watcher at a time hears of those changes; null for none.
    void SetWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
    TransformWatcher* Watcher() const { return watcher_; }

private:
    friend class Scene;
    void MarkDirty();
    void DetachFromParent();
    // The cached placements brought up to date (out of line: the common case is a clean cache).
    const Affine2D& RecomputeWorld() const;
    const Affine2D& RecomputeInverse() const;

    Object& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec3 localScale_{1, 1, 1};
    mutable Affine2D world_{};
    mutable bool worldDirty_ = true;
    mutable Affine2D worldInverse_{};
    mutable bool inverseDirty_ = true;
    uint64_t version_ = 1;
    TransformWatcher* watcher_ = nullptr;
};

}  // namespace engine
