/*
 * Checks that a slider turns its value into a share of its range and stretches a fill rectangle
 * over that share of the bar. Each case is checked twice: as the normalized number and as the
 * fill's measured edges in canvas units.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/Slider.h"
#include "platform/ui/UiScene.h"

namespace engine {
namespace {

struct SliderCase {
    float value;
    float minValue;
    float maxValue;
    float filled;  // share of the bar covered by the fill
};

void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << c.value << " of " << c.minValue << ".." << c.maxValue;
}

class SliderTest : public testing::UiScene, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(SliderTest, TheFillCoversTheValuesShareOfTheBar) {
    const SliderCase& c = GetParam();
    RectTransform& bar = Element("BallsBar", nullptr, {0, 0}, {800, 40});
    Slider& slider = bar.GetObject().AddComponent<Slider>();
    RectTransform& fill = Element("Fill", &bar.GetObject(), {0, 0}, {0, 0}, {0, 0});
    // Anchored to both corners with no size of its own, the fill would cover the whole bar if the
    // slider did not narrow it.
    fill.anchorMax = {1, 1};
    slider.fillRect = &fill;
    slider.value = c.value;
    slider.minValue = c.minValue;
    slider.maxValue = c.maxValue;
    EXPECT_FLOAT_EQ(slider.NormalizedValue(), c.filled);

    // No renderer is started here, so the layout has to be built by hand before the fill is
    // measured.
    std::vector<UiNode> nodes;
    UiLayout::Build(*canvas, nodes);
    const FloatRect bounds = UiLayout::Locate(fill.GetObject())->CanvasBounds();
    EXPECT_NEAR(bounds.min.x, -400, 1e-3);
    // The bar is 800 wide and centred on 0, so it starts at -400; a share of 0.25 ends at -400 +
    // 200 = -200.
    EXPECT_NEAR(bounds.max.x, -400 + 800 * c.filled, 1e-3);
    EXPECT_NEAR(bounds.Size().y, 40, 1e-3);
}

// Values past a limit are clamped: 1500 of 0..1000 gives 1 and -3 gives 0. With 10..20 the minimum
// has to be subtracted first, (15 - 10) / 10 = 0.5, and the empty range 5..5 has to give 0
// although its width cannot be divided by.
INSTANTIATE_TEST_SUITE_P(Values, SliderTest,
                         ::testing::Values(SliderCase{0, 0, 1000, 0}, SliderCase{250, 0, 1000, 0.25f},
                                           SliderCase{1000, 0, 1000, 1}, SliderCase{1500, 0, 1000, 1},
                                           SliderCase{-3, 0, 1000, 0}, SliderCase{15, 10, 20, 0.5f},
                                           SliderCase{5, 5, 5, 0}));

}  // namespace
}  // namespace engine
