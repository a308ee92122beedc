#pragma once
// RenderSystem: draws a frame in the engine's render phase: the main camera's background, the
// world's sprites, then every added pass (the UI canvases) on top. With a renderer that does not
// draw (the null renderer) it does nothing at all. The system does not own the renderer or the
// passes; both must outlive it.

#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/SpriteBatch.h"
#include "platform/render/WorldPass.h"

namespace engine {

class Renderer;
class RenderPass;

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(Renderer& renderer) : renderer_(renderer), batch_(renderer) {}

    // Passes draw after the world, in the order added.
    void AddPass(RenderPass& pass) { passes_.push_back(&pass); }

    void Render() override { DrawFrame(); }
    // Draws one frame now (what Render does each frame), for tools that draw outside the loop.
    void DrawFrame();

    Renderer& GetRenderer() { return renderer_; }
    const WorldPass& World() const { return world_; }

private:
    Renderer& renderer_;
    SpriteBatch batch_;
    WorldPass world_;
    std::vector<RenderPass*> passes_;
};

}  // namespace engine
