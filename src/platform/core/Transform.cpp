/*
 * Keeps each object's local placement and derives its world placement on demand. Setters store
 * local values and call MarkDirty, which flags the caches of the whole subtree; the next World or
 * WorldInverse call recomputes them through the parent chain. World setters convert into the
 * parent's frame and end in the local ones. A transform without a parent is listed by the Scene,
 * so ordering and re-parenting go through it there.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace engine {
namespace {

// Scales first, then turns, then moves. With 90 degrees and scale (2, 1) the matrix is about a=0,
// b=2, c=-1, d=0, so the local point (1, 0) lands 2 above the position.
Affine2D LocalMatrix(Vec3 position, float degrees, Vec3 scale) {
    float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    // Most transforms are never turned: the same numbers without the trigonometry.
    float cs = degrees == 0.0f ? 1.0f : std::cos(radians);
    float sn = degrees == 0.0f ? 0.0f : std::sin(radians);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y, position.z};
}

}  // namespace

// The new offset is the old one sent through the inverted 2x2 part and negated: scale 2 at x=10
// gives 0.5 and -5, so world x 14 maps back to 2.
Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-20f) return {0, 0, 0, 0, -tx, -ty, -z};  // collapsed scale: no inverse
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty), -z};
}

const Affine2D& Transform::RecomputeWorld() const {
    Affine2D local = LocalMatrix(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->World() * local : local;
    worldDirty_ = false;
    return world_;
}

const Affine2D& Transform::RecomputeInverse() const {
    worldInverse_ = World().Inverse();
    inverseDirty_ = false;
    return worldInverse_;
}

// Doesn't stop at transforms that are already dirty, since each one's version must rise and its
// watcher must hear of every change. The flags are set before the watcher is called, so World()
// read there is fresh.
void Transform::MarkDirty() {
    worldDirty_ = true;
    inverseDirty_ = true;
    ++version_;
    if (watcher_) watcher_->Moved(*this);
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->WorldInverse().Apply(world) : world);
}

float Transform::Rotation() const {
    return localRotation_ + (parent_ ? parent_->Rotation() : 0.0f);
}

void Transform::SetRotation(float worldDegrees) {
    SetLocalRotation(worldDegrees - (parent_ ? parent_->Rotation() : 0.0f));
}

// The lengths of the matrix columns lose their sign, so a mirrored matrix reports it on y: local
// scale (-1, 1) comes back as (1, -1).
Vec3 Transform::LossyScale() const {
    const Affine2D& m = World();
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.a * m.d - m.b * m.c < 0) sy = -sy;
    float sz = localScale_.z * (parent_ ? parent_->LossyScale().z : 1.0f);
    return {sx, sy, sz};
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount())
        throw std::out_of_range("Transform::GetChild: index out of range");
    return children_[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
    if (!parent_) return owner_.GetScene().RootIndex(owner_);
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) {
        owner_.GetScene().MoveRootToEnd(owner_);
        return;
    }
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    siblings.push_back(this);
}

// Counts a transform as its own child, which is how SetParent also refuses a transform as its own
// parent.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &ancestor) return true;
    }
    return false;
}

// Leaves the transform in no list and its caches unmarked; SetParent attaches it again and marks
// it.
void Transform::DetachFromParent() {
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    } else {
        owner_.GetScene().RemoveRoot(owner_);
    }
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(*this))
        throw std::invalid_argument("Transform::SetParent: would make a cycle");
    // World values must be read before detaching, while the old parent chain still defines them.
    Vec3 position = Position();
    float rotation = Rotation();
    Vec3 scale = LossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
    } else {
        owner_.GetScene().AddRoot(owner_);
    }
    if (worldPositionStays) {
        Vec3 parentScale = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // World scale 6 under a parent of scale 2 gives local 3; a collapsed parent would divide
        // by zero, so the world value is kept.
        auto ratio = [](float w, float p) { return std::fabs(p) > 1e-20f ? w / p : w; };
        localScale_ = {ratio(scale.x, parentScale.x), ratio(scale.y, parentScale.y), localScale_.z};
        localRotation_ = rotation - (parent ? parent->Rotation() : 0.0f);
        MarkDirty();
        SetPosition(position);
    } else {
        MarkDirty();
    }
    owner_.RefreshActivation();
}

}  // namespace engine
