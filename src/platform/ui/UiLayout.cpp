/*
 * Computes each element's rectangle, matrix to canvas units and clip from those of its parent.
 * Build walks the tree depth first, running refresh components on the way down, and outputs
 * parents before their children. Locate makes the same Child steps along a single path without
 * refreshing, so it sees the values components last wrote. Both start from Root, whose units are
 * the canvas's own.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace engine {
namespace {

// The Transform's local placement as a matrix, offset by the anchors' reference point.
Affine2D PlacementOf(const Transform& t, Vec2 anchorReference) {
    const float radians = t.LocalRotation() * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const Vec3 p = t.LocalPosition(), s = t.LocalScale();
    // Scale applies first, then rotation, then the move, so the pivot lands at the reference point
    // plus the local position whatever the turn or scale.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, anchorReference.x + p.x, anchorReference.y + p.y, 0};
}

// The parent's rectangle less the canvas's safe-area insets (canvas units).
FloatRect SafeAreaOf(const UiNode& parent) {
    const FloatRect whole = parent.canvas->Rect(), safe = parent.canvas->SafeRect();
    // Each edge moves in by the canvas's inset on that side: if the safe area ends 60 units below
    // the canvas top, the parent's top drops by 60.
    return {parent.rect.min + (safe.min - whole.min), parent.rect.max - (whole.max - safe.max)};
}

}  // namespace

FloatRect UiNode::CanvasBounds() const {
    const Vec3 corners[4] = {
        toCanvas.Apply({rect.min.x, rect.min.y, 0}), toCanvas.Apply({rect.max.x, rect.min.y, 0}),
        toCanvas.Apply({rect.max.x, rect.max.y, 0}), toCanvas.Apply({rect.min.x, rect.max.y, 0})};
    FloatRect bounds{corners[0].XY(), corners[0].XY()};
    for (const Vec3& c : corners) {
        bounds.min = {std::min(bounds.min.x, c.x), std::min(bounds.min.y, c.y)};
        bounds.max = {std::max(bounds.max.x, c.x), std::max(bounds.max.y, c.y)};
    }
    return bounds;
}

bool UiNode::Contains(Vec2 canvasPoint) const {
    // The clip is in canvas units and is tested before the point is taken back into the element's
    // own units, where a turned element is again a plain rectangle.
    if (clip && !clip->Contains(canvasPoint)) return false;
    return rect.Contains(toCanvas.Inverse().Apply({canvasPoint, 0}).XY());
}

UiNode UiLayout::Root(Canvas& canvas) {
    UiNode root;
    root.object = &canvas.GetObject();
    root.canvas = &canvas;
    root.rect = canvas.Rect();
    return root;
}

UiNode UiLayout::Child(const UiNode& parent, Object& child) {
    UiNode node;
    node.object = &child;
    node.canvas = parent.canvas;
    // Without a RectTransform the child is measured from the parent's pivot and its rectangle
    // stays at the default.
    Vec2 reference{};
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        const FloatRect area = rt->safeArea ? SafeAreaOf(parent) : parent.rect;
        reference = rt->AnchorReference(area);
        node.rect = rt->LocalRect(area.Size());
    }
    node.toCanvas = parent.toCanvas * PlacementOf(child.GetTransform(), reference);
    node.clip = parent.clip;
    if (parent.clipsChildren) {
        // Clips narrow on the way down, so an element in nested scroll views shows only where all
        // of them overlap. A scroll view's own rectangle does not clip itself, only its
        // descendants.
        const FloatRect own = parent.CanvasBounds();
        node.clip = parent.clip ? FloatRect::Intersect(*parent.clip, own) : own;
    }
    const ScrollRect* scroll = child.GetComponent<ScrollRect>();
    node.clipsChildren = scroll && scroll->IsActiveAndEnabled() && scroll->clipContent;
    return node;
}

void UiLayout::Visit(const UiNode* parent, UiNode node, std::vector<UiNode>& out) {
    bool refreshed = false;
    for (const auto& component : node.object->Components()) {
        if (auto* refresh = dynamic_cast<UiRefresh*>(component.get());
            refresh && component->IsActiveAndEnabled()) {
            refresh->Refresh(node);
            refreshed = true;
        }
    }
    // Placing the node again from its parent picks up the new size before the children are
    // measured against it. The root has no parent and keeps the canvas's rectangle.
    if (refreshed && parent) node = Child(*parent, *node.object);  // a refresh may resize its own element
    out.push_back(node);
    for (Transform* child : node.object->GetTransform().Children()) {
        Object& object = child->GetObject();
        if (object.ActiveInHierarchy()) Visit(&node, Child(node, object), out);
    }
}

void UiLayout::Build(Canvas& canvas, std::vector<UiNode>& out) {
    out.clear();
    Visit(nullptr, Root(canvas), out);
}

std::optional<UiNode> UiLayout::Locate(Object& object) {
    if (!object.ActiveInHierarchy()) return std::nullopt;
    std::vector<Object*> chain;
    for (Transform* t = &object.GetTransform(); t; t = t->Parent()) chain.push_back(&t->GetObject());
    // The chain runs from the object up, so going through it backwards starts at the top of the
    // tree and the outermost enabled canvas is used. The steps after it lead down to the object;
    // if the object holds that canvas, the root node is the answer.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Canvas* canvas = (*it)->GetComponent<Canvas>();
        if (!canvas || !canvas->IsActiveAndEnabled()) continue;
        UiNode node = Root(*canvas);
        for (auto step = it + 1; step != chain.rend(); ++step) node = Child(node, **step);
        return node;
    }
    return std::nullopt;
}

std::optional<Vec3> UiLayout::WorldPositionOver(Object& mover, Object& target) {
    const std::optional<UiNode> from = Locate(mover), to = Locate(target);
    if (!from || !to) return std::nullopt;
    const Vec3 moverAt = from->toCanvas.Apply({0, 0, 0}), targetAt = to->toCanvas.Apply({0, 0, 0});
    const Vec3 world = mover.GetTransform().Position();
    // Adds the distance between the two pivots on the canvas to the mover's world position: at
    // world x 10, laid out at 100 with the target at 300, it gets 210. Depth comes from the
    // target.
    return Vec3{world.x + targetAt.x - moverAt.x, world.y + targetAt.y - moverAt.y,
                target.GetTransform().Position().z};
}

}  // namespace engine
