#pragma once
// Camera: an orthographic view of the world. It looks from its object's position (rotation is
// not applied) at a view of 2 x `orthographicSize` world units high, at least `minimumWidth` wide,
// which it fits whole inside the screen's safe area and centres there (or, with `anchorBottom`,
// sets on the safe area's bottom edge); the rest of the screen shows more of the world around it.
// Screen points are pixels with the origin at the bottom-left corner (the space touches are
// reported in); z is carried through unchanged, added to or taken from the camera's own z.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector.h"

namespace engine {

class Camera : public Component {
public:
    static void Describe(ComponentDescriptor<Camera>& d);

    float orthographicSize = 5.0f;  // world units, half the view's height
    float minimumWidth = 0;         // world units the view always shows across; 0: as the height allows
    bool anchorBottom = false;      // a taller screen shows more above the view, not around it
    Color backgroundColor{0, 0, 0, 1};

    // The camera the world is drawn through: the first live camera tagged "MainCamera", else the
    // first live camera, else null.
    static Camera* Main();

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Where the camera's position is on the screen, in pixels.
    Vec2 ScreenCentre() const;
    int PixelWidth() const;
    int PixelHeight() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    // World units to renderer pixels (origin top-left, y down), as the sprites are drawn.
    Affine2D WorldToRendererPixels() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
