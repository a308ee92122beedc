#pragma once
// UiLayout: where every element of a canvas is, computed the same way for drawing and for hit
// testing so that what is pressed is what is seen. A layout pass walks a canvas's active objects
// in drawing order and, on the way down, lets each object's UiRefresh components (grids, slider
// fills, button tints, scroll limits) update before its children are placed.

#include <optional>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/Rect.h"

namespace engine {

class Canvas;
class Object;

struct UiNode {
    Object* object = nullptr;
    Canvas* canvas = nullptr;
    FloatRect rect;                 // in the element's own units, its pivot at the origin
    Affine2D toCanvas;              // own units to canvas units
    std::optional<FloatRect> clip;  // canvas units: nothing of this element shows or hits outside
    bool clipsChildren = false;     // a scroll view: its children are cut to its rectangle

    // The element's rectangle on the canvas (its bounding box if turned).
    FloatRect CanvasBounds() const;
    // Whether a canvas point is inside the element and its clip.
    bool Contains(Vec2 canvasPoint) const;
};

// Implemented by components that keep their part of the layout up to date; runs in every layout
// pass, before the object's children are placed. Main thread, from BeginFrame and Render only.
class UiRefresh {
public:
    virtual ~UiRefresh() = default;
    virtual void Refresh(const UiNode& self) = 0;
};

class UiLayout {
public:
    // Every active object of the canvas's tree in drawing order, the canvas object first.
    static void Build(Canvas& canvas, std::vector<UiNode>& out);
    // One element, found by walking up to its canvas (no UiRefresh runs); nullopt when the object
    // is inactive or under no live canvas.
    static std::optional<UiNode> Locate(Object& object);
    // The world position that puts `mover`'s pivot where `target`'s pivot is laid out (anchors
    // included, which Transform world positions leave out), for tweens that fly one element to
    // another; nullopt when either is not laid out. Assumes the two are not turned or scaled apart.
    static std::optional<Vec3> WorldPositionOver(Object& mover, Object& target);

private:
    static UiNode Root(Canvas& canvas);
    static UiNode Child(const UiNode& parent, Object& child);
    static void Visit(const UiNode* parent, UiNode node, std::vector<UiNode>& out);
};

}  // namespace engine
