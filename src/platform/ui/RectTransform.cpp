/*
 * Turns anchors, pivot and sizeDelta into a rectangle and a reference point, both depending on the
 * parent's size, while the position itself is stored in the Transform.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"

namespace engine {
namespace {

Vec2 Mul(Vec2 p, Vec2 q) {
    return {p.x * q.x, p.y * q.y};
}

}  // namespace

void RectTransform::Describe(ComponentDescriptor<RectTransform>& d) {
    d.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("safeArea", &RectTransform::safeArea);
}

Vec2 RectTransform::AnchoredPosition() const {
    return GetTransform().LocalPosition().XY();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Transform& t = GetTransform();
    // Keeps the z already set, since only x and y are the anchored position.
    t.SetLocalPosition({position, t.LocalPosition().z});
}

FloatRect RectTransform::LocalRect(Vec2 parentSize) const {
    // With x anchors 0 and 1, a parent 400 wide and sizeDelta -20, the width is 380; a pivot of
    // 0.5 then gives -190 to 190.
    const Vec2 size = Mul(anchorMax - anchorMin, parentSize) + sizeDelta;
    const Vec2 lo = -Mul(pivot, size);
    return {lo, lo + size};
}

Vec2 RectTransform::AnchorReference(const FloatRect& parentRect) const {
    const Vec2 size = parentRect.Size();
    const Vec2 areaMin = parentRect.min + Mul(anchorMin, size);
    const Vec2 areaMax = parentRect.min + Mul(anchorMax, size);
    return areaMin + Mul(areaMax - areaMin, pivot);
}

void RectTransform::SetSize(Vec2 size, Vec2 parentSize) {
    sizeDelta = size - Mul(anchorMax - anchorMin, parentSize);
}

}  // namespace engine
