/*
 * Writes the value's share of its range into the fill element's horizontal anchors during the
 * layout pass, before the slider's children are placed, so a fill below it shows the new width at
 * once.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"

namespace engine {
void Slider::Describe(ComponentDescriptor<Slider>& d) {
    d.Field("value", &Slider::value)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("fillRect", &Slider::fillRect);
}

float Slider::NormalizedValue() const {
    // Also keeps the division below from dividing by zero. Otherwise 30 in a range of 20..60 gives
    // 0.25.
    if (maxValue <= minValue) return 0;
    return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Refresh(const UiNode&) {
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = NormalizedValue();
    }
}

}  // namespace engine
