#pragma once
// ScrollRect: a scroll view. Its own rectangle is the viewport; `content` (a descendant, usually
// a child) is moved by dragging a finger along the enabled axes, keeps gliding after the finger
// lets go (inertia, in real time so menus scroll while the game is paused), and is always held
// inside the viewport: content smaller than the viewport stays pinned at its pivot's side.
// Content outside the viewport is cut off when clipContent is set. The normalized position is
// 0..1 along each axis (x: 0 left, 1 right; y: 0 bottom, 1 top), for scrolling to an item.

#include "platform/core/Component.h"
#include "platform/ui/PointerListener.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class ScrollRect : public Component, public DragListener, public UiRefresh {
public:
    static void Describe(ComponentDescriptor<ScrollRect>& d);

    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    bool clipContent = true;

    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
    // Canvas units per second of real time.
    Vec2 Velocity() const { return velocity_; }
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event, Vec2 canvasDelta) override;
    void OnEndDrag(const PointerEvent& event) override;
    void Update() override;
    void OnDisable() override;
    // Holds the content inside the viewport.
    void Refresh(const UiNode& self) override;

private:
    struct Extents {
        FloatRect view;
        FloatRect content;  // grown to the view's size around the content's pivot if smaller
    };
    bool Measure(Extents& out) const;
    // Moves the content by `delta` canvas units along the enabled axes.
    void MoveContent(Vec2 delta);
    // Moves the content back inside the viewport; returns the canvas units it moved.
    Vec2 Clamp();

    Vec2 velocity_;
    Vec2 dragMoved_;
    bool dragging_ = false;
};

}  // namespace engine
