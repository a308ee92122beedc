#include "app/MediaSystems.h"

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderer.h"
#include "platform/tween/TweenSystem.h"

MediaSystems::MediaSystems(engine::Engine& engine, bool headless, ScreenSize size) : engine_(engine) {
    if (headless) {
        renderer_ = engine::SdlRenderer::CreateHeadless(size.width, size.height);
    } else {
        renderer_ = engine::SdlRenderer::CreateWindowed("Pixel Bricks", size.width, size.height);
        engine::Audio::OpenDevice();
    }
    input_ = std::make_unique<engine::InputSystem>(!headless);
    tweens_ = std::make_unique<engine::TweenSystem>();
    render_ = std::make_unique<engine::RenderSystem>(*renderer_);
    engine.AddSystem(*input_);
    engine.AddSystem(*tweens_);
    engine.AddSystem(*render_);
}

MediaSystems::~MediaSystems() {
    engine_.RemoveSystem(*render_);
    engine_.RemoveSystem(*tweens_);
    engine_.RemoveSystem(*input_);
    engine::Audio::Install(nullptr);  // closes the sound device before SDL goes
}

bool MediaSystems::QuitRequested() const { return input_->QuitRequested(); }

bool MediaSystems::SaveScreenshot(const std::string& path) const {
    if (renderer_->SaveScreenshot(path)) return true;
    engine::Log::Error("screenshot: cannot write " + path);
    return false;
}
