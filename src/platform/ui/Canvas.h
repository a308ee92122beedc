#pragma once
// Canvas: the root of a UI tree. Its children are laid out on a reference canvas of 1080x1920
// units (origin at the centre, y up) that is scaled uniformly to the screen: the smaller of the
// two axis scales is used so everything stays visible, and the canvas is centred, leaving bars
// along the other axis. Canvases draw after the world, lowest sorting order first (ties in the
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
    // The canvas rectangle in canvas units: the reference resolution around the origin.
    FloatRect Rect() const;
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
