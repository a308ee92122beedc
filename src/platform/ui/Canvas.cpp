/*
 * Turns the screen's size and safe-area insets into canvas units and back, and lists the canvases
 * to draw. Scale() is the one source for every conversion, and each call reads Screen afresh, so
 * results follow a resize. Canvases enter and leave a shared list as they are enabled and
 * disabled, and RootCanvases() filters and sorts that list.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

// Holds plain pointers without owning them, so a canvas must pass through OnDisable before it is
// destroyed.
std::vector<Canvas*>& LiveCanvases() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

bool InsideAnotherCanvas(const Canvas& canvas) {
    for (Transform* t = canvas.GetTransform().Parent(); t; t = t->Parent()) {
        // A switched-off outer canvas does not count, so a live canvas under it becomes a root
        // itself.
        if (Canvas* outer = t->GetObject().GetComponent<Canvas>(); outer && outer->IsActiveAndEnabled())
            return true;
    }
    return false;
}

}  // namespace

void Canvas::Describe(ComponentDescriptor<Canvas>& d) {
    d.Field("referenceResolution", &Canvas::referenceResolution).Field("sortingOrder", &Canvas::sortingOrder);
}

float Canvas::Scale() const {
    const float sx = static_cast<float>(Screen::SafeWidth()) / std::max(referenceResolution.x, 1.0f);
    const float sy = static_cast<float>(Screen::SafeHeight()) / std::max(referenceResolution.y, 1.0f);
    // The smaller ratio lets both reference sides fit: a 540x1200 safe area against 1080x1920
    // gives min(0.5, 0.625) = 0.5.
    return std::min(sx, sy);
}

FloatRect Canvas::Rect() const {
    const Vec2 half =
        Vec2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())} * (0.5f / Scale());
    return {-half, half};
}

FloatRect Canvas::SafeRect() const {
    const ScreenInsets in = Screen::SafeInsets();
    const float s = Scale();
    const FloatRect whole = Rect();
    // Insets are pixels, so they are divided by the scale: at 0.5, a 50-pixel top inset lowers the
    // upper edge by 100 units.
    return {whole.min + Vec2{static_cast<float>(in.left), static_cast<float>(in.bottom)} / s,
            whole.max - Vec2{static_cast<float>(in.right), static_cast<float>(in.top)} / s};
}

FloatRect Canvas::ScreenRect() const {
    const FloatRect r = Rect();
    return {CanvasToScreen(r.min), CanvasToScreen(r.max)};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    const Vec2 centre{Screen::Width() * 0.5f, Screen::Height() * 0.5f};
    return (screen - centre) / Scale();
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    return Vec2{Screen::Width() * 0.5f, Screen::Height() * 0.5f} + canvas * Scale();
}

Affine2D Canvas::CanvasToRendererPixels() const {
    const float s = Scale();
    return {s, 0, 0, -s, Screen::Width() * 0.5f, Screen::Height() * 0.5f, 0};
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* canvas : LiveCanvases()) {
        if (!InsideAnotherCanvas(*canvas)) roots.push_back(canvas);
    }
    // Stability keeps equal sorting orders in the order OnEnable appended them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* p, const Canvas* q) { return p->sortingOrder < q->sortingOrder; });
    return roots;
}

void Canvas::OnEnable() {
    LiveCanvases().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(LiveCanvases(), this);
}

}  // namespace engine
