/*
 * Runs a frame in two sweeps, first preparing the world and the passes, then drawing them between
 * BeginFrame and EndFrame through one shared batch.
 */
#include "platform/render/RenderSystem.h"

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace engine {

void RenderSystem::DrawFrame() {
    if (!renderer_.Draws()) return;
    world_.Prepare(batch_);
    for (RenderPass* pass : passes_) pass->Prepare(batch_);
    Camera* camera = Camera::Main();
    renderer_.BeginFrame(camera ? camera->backgroundColor : Color{0, 0, 0, 1});
    world_.Draw(batch_);
    for (RenderPass* pass : passes_) pass->Draw(batch_);
    // Lifts a clip that a pass may have left set.
    batch_.SetClip(std::nullopt);
    batch_.Flush();
    renderer_.EndFrame();
}

}  // namespace engine
