#pragma once
// SpriteBatch: gathers textured quads and hands them to the renderer in as few calls as it can.
// Quads keep their order; consecutive quads with the same texture and clip become one draw call,
// so thousands of sprites from one atlas cost a handful of calls. Used in the render phase only.

#include <optional>
#include <vector>

#include "platform/render/Renderer.h"

namespace engine {

class SpriteBatch {
public:
    explicit SpriteBatch(Renderer& renderer) : renderer_(renderer) {}

    // Corners in renderer pixels in the order top-left, top-right, bottom-right, bottom-left of
    // the picture; `uvMin`/`uvMax` are the texture coordinates of the top-left and bottom-right
    // corners. A null texture fills the quad with the colour.
    void AddQuad(const Texture* texture, const Vec2 (&corners)[4], Vec2 uvMin, Vec2 uvMax, Color color);
    // Clip for the quads that follow (renderer pixels); nullopt draws unclipped.
    void SetClip(const std::optional<IntRect>& clip);
    // Sends what is gathered; call before drawing anything else in between, and at the end.
    void Flush();

    Renderer& GetRenderer() { return renderer_; }

private:
    Renderer& renderer_;
    const Texture* texture_ = nullptr;
    std::optional<IntRect> clip_;
    std::vector<RenderVertex> vertices_;
    std::vector<int> indices_;  // the fixed two-triangle pattern, grown as needed and kept
};

}  // namespace engine
