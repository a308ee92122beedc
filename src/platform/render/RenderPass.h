#pragma once
// RenderPass: one layer of the frame, such as the UI canvases, drawn by the RenderSystem after
// the world sprites, in the order the passes were added. Both hooks run in the render phase.

namespace engine {

class SpriteBatch;

class RenderPass {
public:
    virtual ~RenderPass() = default;
    // Before the frame is cleared: bring offscreen caches up to date.
    virtual void Prepare(SpriteBatch&) {}
    // Adds this pass's quads; the batch is flushed after the last pass.
    virtual void Draw(SpriteBatch& batch) = 0;
};

}  // namespace engine
