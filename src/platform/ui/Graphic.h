#pragma once
// Graphic: a UI element that draws over its rectangle (Image, Text). Its colour is multiplied by
// a state tint that a Button targeting it sets (pressed, disabled). Graphics with raycastTarget
// catch touches: the topmost one under a finger takes the press, and nothing below it sees it.

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class SpriteBatch;

// What a graphic needs to draw itself in the render phase.
struct UiDrawContext {
    SpriteBatch& batch;
    const UiNode& node;
    Affine2D toPixels;    // the element's own units to renderer pixels
    float pixelsPerUnit;  // screen pixels per canvas unit
};

class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    // The colour drawn: `color` times the state tint.
    Color DrawColor() const {
        return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
    }
    Color StateTint() const { return tint_; }
    void SetStateTint(Color tint) { tint_ = tint; }

    // Adds this graphic's quads; called by the canvas pass for active, enabled graphics.
    virtual void Draw(const UiDrawContext& context) = 0;

private:
    Color tint_{1, 1, 1, 1};
};

}  // namespace engine
