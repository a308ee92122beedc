#pragma once
// Slider: a bar showing a value between a minimum and a maximum (the ball count, the bricks
// left). Its fill element (fillRect) is stretched from the left edge of its parent to the value's
// share of it, at every layout pass. Values outside the range show as the nearest end. The bar
// only displays: it takes no touches.

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace engine {

class Slider : public Component, public UiRefresh {
public:
    static void Describe(ComponentDescriptor<Slider>& d);

    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    Ref<RectTransform> fillRect;

    // The value's place in the range, 0..1; 0 when the range is empty.
    float NormalizedValue() const;
    void Refresh(const UiNode& self) override;
};

}  // namespace engine
