/*
 * Stores the insets independently of the size and fits them at each read, so the setters may run
 * in either order and a screen that grows regains its full insets.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace engine {
namespace {

// One pair of opposite insets cut, the far side first, so that `extent` keeps at least a pixel.
void Fit(int& nearSide, int& farSide, int extent) {
    // With extent 10, insets 8 and 5 become 8 and 1.
    nearSide = std::clamp(nearSide, 0, extent - 1);
    farSide = std::clamp(farSide, 0, extent - 1 - nearSide);
}

}  // namespace

void Screen::SetSize(int width, int height) {
    // Fit needs an extent of at least 1, or its clamp bounds would cross.
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    ++generation_;
}

ScreenInsets Screen::SafeInsets() {
    ScreenInsets fitted = insets_;
    Fit(fitted.top, fitted.bottom, height_);
    Fit(fitted.left, fitted.right, width_);
    return fitted;
}

void Screen::SetSafeInsets(ScreenInsets insets) {
    insets = {std::max(insets.top, 0), std::max(insets.right, 0), std::max(insets.bottom, 0),
              std::max(insets.left, 0)};
    // Compared after clamping, so -5 over a stored 0 leaves the generation alone.
    if (insets == insets_) return;
    insets_ = insets;
    ++generation_;
}

int Screen::SafeWidth() {
    const ScreenInsets in = SafeInsets();
    return width_ - in.left - in.right;
}

int Screen::SafeHeight() {
    const ScreenInsets in = SafeInsets();
    return height_ - in.top - in.bottom;
}

}  // namespace engine
