#pragma once
// Canvas: the root of a UI tree, laid out in canvas units (origin at the screen's centre, y up).
// The scale is chosen so that the reference resolution (1080x1920) fits whole inside the screen's
// safe area; the canvas then covers the whole screen, so on a screen of another shape it is longer
// along one axis than the reference (1080x2337 on a 390x844 phone, 1440x1920 on a 3:4 tablet) and
// elements anchored to its edges follow the screen's edges, stretched ones fill it. Elements that
// ask for the safe area (RectTransform::safeArea) keep clear of the insets along those edges.
// Canvases draw after the world, lowest sorting order first (ties in the
// order they went live); inside one, parents draw under their children and earlier siblings
// under later ones. The canvas object's own transform is not used. A canvas under another
// canvas is an ordinary part of the outer one.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/render/Rect.h"

namespace engine {

class Canvas : public Component {
public:
    static void Describe(ComponentDescriptor<Canvas>& d);

    Vec2 referenceResolution{1080, 1920};
    int sortingOrder = 0;

    // Screen pixels per canvas unit.
    float Scale() const;
    // The canvas rectangle in canvas units: the whole screen around the origin.
    FloatRect Rect() const;
    // The part of Rect() inside the screen's safe-area insets.
    FloatRect SafeRect() const;
    // The canvas on the screen, in pixels with the origin bottom-left.
    FloatRect ScreenRect() const;
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;
    // Canvas units to renderer pixels (origin top-left, y down).
    Affine2D CanvasToRendererPixels() const;

    // The live canvases that are not inside another canvas, in drawing order.
    static std::vector<Canvas*> RootCanvases();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
