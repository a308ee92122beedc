/*
 * Walks the root canvases in drawing order, rebuilds each one's node list and lets the live
 * graphics of each node add their quads to the batch. The clip is batch state, so it is set before
 * a node draws and cleared at the end.
 */
#include "platform/ui/CanvasPass.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/render/SpriteBatch.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace engine {
namespace {

std::optional<IntRect> ClipInPixels(const std::optional<FloatRect>& clip, const Affine2D& canvasToPixels) {
    if (!clip) return std::nullopt;
    // The y flip makes the clip's max.y its top edge in pixels.
    const Vec2 topLeft = canvasToPixels.Apply({clip->min.x, clip->max.y, 0}).XY();
    const Vec2 bottomRight = canvasToPixels.Apply({clip->max.x, clip->min.y, 0}).XY();
    // Rounds outwards so partly covered pixels stay visible: edges at 10.3 and 20.2 become 10 and
    // 21, a width of 11.
    const int x0 = static_cast<int>(std::floor(topLeft.x)), y0 = static_cast<int>(std::floor(topLeft.y));
    const int x1 = static_cast<int>(std::ceil(bottomRight.x)),
              y1 = static_cast<int>(std::ceil(bottomRight.y));
    return IntRect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

}  // namespace

void CanvasPass::Draw(SpriteBatch& batch) {
    for (Canvas* canvas : Canvas::RootCanvases()) {
        UiLayout::Build(*canvas, nodes_);
        const Affine2D canvasToPixels = canvas->CanvasToRendererPixels();
        const float scale = canvas->Scale();
        for (const UiNode& node : nodes_) {
            // Set even when the node has no clip, or the previous node's clip would still apply.
            batch.SetClip(ClipInPixels(node.clip, canvasToPixels));
            for (const auto& component : node.object->Components()) {
                auto* graphic = dynamic_cast<Graphic*>(component.get());
                if (!graphic || !graphic->IsActiveAndEnabled()) continue;
                // The product applies toCanvas first, then the canvas to pixel step.
                graphic->Draw({batch, node, canvasToPixels * node.toCanvas, scale});
            }
        }
    }
    batch.SetClip(std::nullopt);
}

}  // namespace engine
