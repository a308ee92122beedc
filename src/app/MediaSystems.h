#pragma once
// MediaSystems: the engine systems one run of the game plugs into its frame: input, tweens and
// rendering (a window, or an offscreen software renderer when headless). Owns them; removes them
// from the engine before they go.

#include <memory>
#include <string>

namespace engine {
class Engine;
class Renderer;
class RenderSystem;
class InputSystem;
class TweenSystem;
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
    // Writes the last drawn frame as PNG; false (with a logged reason) on failure.
    bool SaveScreenshot(const std::string& path) const;

private:
    engine::Engine& engine_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::InputSystem> input_;
    std::unique_ptr<engine::TweenSystem> tweens_;
    std::unique_ptr<engine::RenderSystem> render_;
};
