#pragma once
// MediaSystems: the engine systems one run of the game plugs into its frame: input and the UI's
// event system, physics, tweens and rendering (a window; headless, an offscreen software renderer
// that draws only for a screenshot). Owns them; removes them from the engine before they go.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Renderer;
class RenderSystem;
class InputSystem;
class TweenSystem;
class EventSystem;
class CanvasPass;
class PhysicsWorld;
class EngineSystem;
}  // namespace engine

struct ScreenSize {
    int width = 540;
    int height = 960;
};

class MediaSystems {
public:
    // Throws std::runtime_error when a window was asked for and none can be made.
    MediaSystems(engine::Engine& engine, bool headless, ScreenSize size);
    ~MediaSystems();

    bool QuitRequested() const;
    // Writes the current frame as PNG (drawn now when headless); false (with a logged reason) on failure.
    bool SaveScreenshot(const std::string& path) const;

private:
    std::vector<engine::EngineSystem*> Systems() const;

    engine::Engine& engine_;
    bool headless_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::InputSystem> input_;
    std::unique_ptr<engine::EventSystem> events_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::TweenSystem> tweens_;
    std::unique_ptr<engine::CanvasPass> canvases_;
    std::unique_ptr<engine::RenderSystem> render_;
};
