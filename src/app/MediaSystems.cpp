/*
 * Builds the renderer and the per-frame systems, hands the systems to the engine and takes them
 * back on destruction. A windowed run draws through a wrapper that can tell when a frame repeated
 * the last one, and it opens the sound device. A headless run has neither, and its render system
 * is not given to the engine but called directly for a screenshot. Idle combines the state of
 * several systems to tell a caller when it may sleep, for instance in WaitForInput.
 */
#include "app/MediaSystems.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ChangedFrameRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasPass.h"
#include "platform/ui/EventSystem.h"

MediaSystems::MediaSystems(engine::Engine& engine, bool headless, ScreenSize size, bool keepFrames)
    : engine_(engine), headless_(headless) {
    if (headless) {
        renderer_ = engine::SdlRenderer::CreateHeadless(size.width, size.height);
    } else {
        renderer_ = engine::SdlRenderer::CreateWindowed("Pixel Bricks", size.width, size.height, keepFrames);
        changedOnly_ = std::make_unique<engine::ChangedFrameRenderer>(*renderer_);
        engine::Audio::OpenDevice();
    }
    input_ = std::make_unique<engine::InputSystem>(!headless);
    events_ = std::make_unique<engine::EventSystem>();
    physics_ = std::make_unique<engine::PhysicsWorld>();
    tweens_ = std::make_unique<engine::TweenSystem>();
    canvases_ = std::make_unique<engine::CanvasPass>();
    render_ = std::make_unique<engine::RenderSystem>(changedOnly_ ? *changedOnly_ : *renderer_);
    render_->AddPass(*canvases_);
    // Input first: the event system reads the touches the input system publishes.
    for (engine::EngineSystem* system : Systems()) engine.AddSystem(*system);
}

// Headless runs nobody watches: a frame is drawn only when a screenshot asks for it, so a long
// autoplay run costs game logic only.
std::vector<engine::EngineSystem*> MediaSystems::Systems() const {
    std::vector<engine::EngineSystem*> systems{input_.get(), events_.get(), physics_.get(), tweens_.get()};
    if (!headless_) systems.push_back(render_.get());
    return systems;
}

MediaSystems::~MediaSystems() {
    // headless_ keeps its value from construction, so this walks the same systems that were added,
    // while they are all still alive.
    for (engine::EngineSystem* system : Systems()) engine_.RemoveSystem(*system);
    engine::Audio::Install(nullptr);  // closes the sound device before SDL goes
}

bool MediaSystems::QuitRequested() const {
    return input_->QuitRequested();
}

bool MediaSystems::Idle() {
    // This return also guards changedOnly_, which is null in a headless run and is dereferenced
    // below.
    if (headless_) return false;
    if (input_->TakeRepaintRequest()) {
        changedOnly_->Invalidate();
        return false;
    }
    // A repeated picture alone is not enough: a live tween or a moving body may change the next
    // frame, so each of these must be at rest.
    return changedOnly_->LastFrameRepeated() && input_->Quiet() && tweens_->Count() == 0 &&
           !physics_->AnythingMoves();
}

void MediaSystems::WaitForInput(double seconds) const {
    input_->WaitForEvent(seconds);
}

bool MediaSystems::InputWaiting() const {
    return input_->EventWaiting();
}

bool MediaSystems::SaveScreenshot(const std::string& path) const {
    // No frame has been drawn by the engine in a headless run, so the picture has to be made
    // before it can be saved.
    if (headless_) render_->DrawFrame();
    if (renderer_->SaveScreenshot(path)) return true;
    engine::Log::Error("screenshot: cannot write " + path);
    return false;
}
