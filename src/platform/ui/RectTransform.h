#pragma once
// RectTransform: where a UI element sits inside its parent's rectangle, in canvas units.
//  - anchorMin/anchorMax (0..1 of the parent's rectangle) mark a reference area; equal anchors
//    are a point, different ones stretch the element with the parent.
//  - pivot (0..1 of this element's rectangle) is the point the object's Transform places.
//  - The Transform's local position IS the anchored position: the pivot's offset from the
//    anchors' reference point (the anchor area's point at the pivot). Tweens that move or scale
//    Transforms therefore animate UI elements as they are.
//  - The size is the anchor area's size plus sizeDelta.
//  - safeArea: the anchors measure the parent's rectangle less the screen's safe-area insets, for
//    the elements of a page (which covers the screen) that sit along its edges: a back button
//    anchored to the top stays below a notch, a bottom bar above the home indicator.
// Transform world positions of UI objects leave out anchor offsets (zero whenever the anchors'
// reference point is the parent's pivot, as with centred or fully stretched elements); where an
// element really is on the canvas comes from UiLayout.

#include "platform/core/Component.h"
#include "platform/render/Rect.h"

namespace engine {

class RectTransform : public Component {
public:
    static void Describe(ComponentDescriptor<RectTransform>& d);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    bool safeArea = false;

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // This element's rectangle in its own units, the pivot at the origin, inside a parent
    // rectangle of `parentSize`.
    FloatRect LocalRect(Vec2 parentSize) const;
    // Where the anchored position is measured from, in the parent's units (parent pivot at the
    // origin); `parentRect` is the parent's LocalRect.
    Vec2 AnchorReference(const FloatRect& parentRect) const;
    // Sets sizeDelta so the element is `size` big inside a parent of `parentSize`.
    void SetSize(Vec2 size, Vec2 parentSize);
};

}  // namespace engine
