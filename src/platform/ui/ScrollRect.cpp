/*
 * Moves the content by writing its anchored position, after comparing view and content as canvas
 * rectangles from Measure. Drag events move it at once and add up the distance in dragMoved_;
 * Update turns that sum into velocity_ while the finger is down and spends the velocity as a glide
 * afterwards. Both paths end in Clamp, whose returned correction tells them how much of the move
 * was refused. Refresh clamps again in each layout pass, which catches size changes that happen
 * without any scrolling.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

constexpr float kStopSpeed = 1.0f;  // canvas units per second

float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAxis(Vec2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}

// The content's layout controllers (a grid sizing it to its items) run first, so the bounds are
// this frame's and not the last one's.
std::optional<UiNode> LocateFresh(Object& object) {
    std::optional<UiNode> node = UiLayout::Locate(object);
    if (!node) return node;
    bool refreshed = false;
    for (const auto& component : object.Components()) {
        auto* refresh = dynamic_cast<UiRefresh*>(component.get());
        // ScrollRects are left out because their Refresh calls Clamp, which measures and comes
        // back here; a view whose content is its own object would recurse without end.
        if (refresh && component->IsActiveAndEnabled() && !dynamic_cast<ScrollRect*>(component.get())) {
            refresh->Refresh(*node);
            refreshed = true;
        }
    }
    // A controller may have resized the element, which makes the first node stale, so it is
    // located again.
    return refreshed ? UiLayout::Locate(object) : node;
}

}  // namespace

void ScrollRect::Describe(ComponentDescriptor<ScrollRect>& d) {
    d.Field("content", &ScrollRect::content)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("clipContent", &ScrollRect::clipContent);
}

bool ScrollRect::Measure(Extents& out) const {
    RectTransform* rt = content.Get();
    if (!rt) return false;
    std::optional<UiNode> view = UiLayout::Locate(GetObject());
    std::optional<UiNode> inner = LocateFresh(rt->GetObject());
    if (!view || !inner) return false;
    out.view = view->CanvasBounds();
    out.content = inner->CanvasBounds();
    for (int axis = 0; axis < 2; ++axis) {
        // Smaller content is treated as if it filled the view, with the spare room split by the
        // pivot. For a view of 0..400, content at 50..350 and pivot 1, the excess of 100 all goes
        // below, giving -50..350. Clamp then moves it up by 50 and the tops meet.
        const float excess = Axis(out.view.Size(), axis) - Axis(out.content.Size(), axis);
        if (excess <= 0) continue;
        const float pivot = Axis(rt->pivot, axis);
        SetAxis(out.content.min, axis, Axis(out.content.min, axis) - excess * pivot);
        SetAxis(out.content.max, axis, Axis(out.content.max, axis) + excess * (1 - pivot));
    }
    return true;
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* rt = content.Get();
    if (!rt) return;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    if (delta == Vec2{}) return;
    // Canvas units to the units of the content's parent, where its position lives.
    Vec2 scale{1, 1};
    if (Transform* parent = rt->GetTransform().Parent()) {
        if (std::optional<UiNode> p = UiLayout::Locate(parent->GetObject())) {
            // The lengths of the matrix columns are the canvas units per parent unit along x and
            // y. At a scale of 2, a delta of 10 changes the position by 5; an axis scaled to
            // almost nothing is not moved, which avoids dividing by zero.
            scale = {std::hypot(p->toCanvas.a, p->toCanvas.b), std::hypot(p->toCanvas.c, p->toCanvas.d)};
        }
    }
    const Vec2 position = rt->AnchoredPosition();
    rt->SetAnchoredPosition({position.x + (scale.x > 1e-6f ? delta.x / scale.x : 0),
                             position.y + (scale.y > 1e-6f ? delta.y / scale.y : 0)});
}

Vec2 ScrollRect::Clamp() {
    Extents e;
    if (!Measure(e)) return {};
    Vec2 shift;
    for (int axis = 0; axis < 2; ++axis) {
        // With a view of 0..400 and content at 30..830, belowMin is -30 and the content moves down
        // by 30. After Measure the content is at least as large as the view, so closing a gap on
        // one side does not open one on the other. The small tolerance keeps rounding errors from
        // counting as a hit on the edge.
        const float belowMin =
            Axis(e.view.min, axis) - Axis(e.content.min, axis);  // < 0: a gap at the low side
        const float aboveMax =
            Axis(e.view.max, axis) - Axis(e.content.max, axis);  // > 0: a gap at the high side
        if (belowMin < -1e-3f) {
            SetAxis(shift, axis, belowMin);
        } else if (aboveMax > 1e-3f) {
            SetAxis(shift, axis, aboveMax);
        }
    }
    MoveContent(shift);
    // Disabled axes report 0 because MoveContent did not move them.
    return {horizontal ? shift.x : 0, vertical ? shift.y : 0};
}

Vec2 ScrollRect::NormalizedPosition() const {
    Extents e;
    if (!Measure(e)) return {};
    Vec2 out;
    for (int axis = 0; axis < 2; ++axis) {
        // Room is the distance the content can travel. A view of 0..400 over content at -300..700
        // has room 600 and has travelled 300, so the result is 0.5. Content that fits has no room
        // and reports 0.
        const float room = Axis(e.content.Size(), axis) - Axis(e.view.Size(), axis);
        const float travelled = Axis(e.view.min, axis) - Axis(e.content.min, axis);
        SetAxis(out, axis, room > 1e-3f ? std::clamp(travelled / room, 0.0f, 1.0f) : 0.0f);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    Extents e;
    if (!Measure(e)) return;
    Vec2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        const float room = Axis(e.content.Size(), axis) - Axis(e.view.Size(), axis);
        if (room <= 1e-3f) continue;
        // The inverse of NormalizedPosition: 0 lines up the low edges, and 1 puts the content's
        // low edge a full room below the view's, so the high edges meet.
        const float wantedMin = Axis(e.view.min, axis) - std::clamp(Axis(position, axis), 0.0f, 1.0f) * room;
        SetAxis(delta, axis, wantedMin - Axis(e.content.min, axis));
    }
    MoveContent(delta);
    // A glide still running would carry the content away from the position just set.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = {};
    dragMoved_ = {};
}

void ScrollRect::OnDrag(const PointerEvent&, Vec2 canvasDelta) {
    MoveContent(canvasDelta);
    const Vec2 stopped = Clamp();
    // The correction has the opposite sign to the refused movement: a drag of 20 that Clamp pushes
    // back by 5 counts as 15. Pulling against an edge therefore builds up no speed.
    dragMoved_ += Vec2{horizontal ? canvasDelta.x : 0, vertical ? canvasDelta.y : 0} + stopped;
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollRect::Update() {
    const float dt = Time::UnscaledDeltaTime();
    // With no time elapsed there is no speed to compute; dragMoved_ is kept for the next frame
    // that has some.
    if (dt <= 0) return;
    if (dragging_) {
        // Smoothed so one jerky frame at release does not fling the list.
        const float blend = std::min(1.0f, dt * 10.0f);
        // At 60 frames a second the blend is about 0.17, and from 0.1 s a frame it is 1, which
        // takes the new speed whole. Frames in which the finger rests pull the velocity towards 0,
        // so holding still before letting go ends the glide.
        velocity_ = velocity_ + (dragMoved_ / dt - velocity_) * blend;
        dragMoved_ = {};
        return;
    }
    if (velocity_ == Vec2{}) return;
    // Raising the rate to dt makes the slowdown independent of frame rate: 0.135 keeps about 0.37
    // of the speed after half a second, and 0.37 of that after the next half.
    const float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    velocity_ = velocity_ * keep;
    if (std::fabs(velocity_.x) < kStopSpeed) velocity_.x = 0;
    if (std::fabs(velocity_.y) < kStopSpeed) velocity_.y = 0;
    MoveContent(velocity_ * dt);
    const Vec2 stopped = Clamp();
    // A correction means an edge was reached, so the glide ends on that axis while the other goes
    // on.
    if (stopped.x != 0) velocity_.x = 0;
    if (stopped.y != 0) velocity_.y = 0;
}

void ScrollRect::OnDisable() {
    // A drag may be cut short by disabling; without this reset the view would still count as
    // dragged when enabled again.
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::Refresh(const UiNode&) {
    // Runs before the children are placed, so a content element below this one is laid out at its
    // corrected position in the same pass.
    Clamp();
}

}  // namespace engine
