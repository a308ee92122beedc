#pragma once
// MediaSystems: the engine systems one run of the game plugs into its frame: input and the UI's
// event system, physics, tweens and rendering (a window; headless, an offscreen software renderer
// that draws only for a screenshot). Owns them; removes them from the engine before they go.
// A window is shown a frame only when the frame changed, and the loop may sleep while nothing
// moves (Idle, WaitForInput).

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Renderer;
class ChangedFrameRenderer;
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
    // Throws std::runtime_error when a window was asked for and none can be made. `keepFrames`:
    // the window keeps a copy of its last frame for SaveScreenshot.
    MediaSystems(engine::Engine& engine, bool headless, ScreenSize size, bool keepFrames = false);
    ~MediaSystems();

    bool QuitRequested() const;
    // Windowed, after a frame: the frame was a repeat of the one on screen, no input came, no
    // tween runs and no body moves; until input or due work there is nothing to draw.
    bool Idle();
    // Sleeps until input arrives or `seconds` pass.
    void WaitForInput(double seconds) const;
    // True when input is queued for the next frame: what a loop that may not sleep asks instead.
    bool InputWaiting() const;
    // Writes the current frame as PNG (drawn now when headless); false (with a logged reason) on failure.
    bool SaveScreenshot(const std::string& path) const;

private:
    std::vector<engine::EngineSystem*> Systems() const;

    engine::Engine& engine_;
    bool headless_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::ChangedFrameRenderer> changedOnly_;  // windowed: in front of renderer_
    std::unique_ptr<engine::InputSystem> input_;
    std::unique_ptr<engine::EventSystem> events_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<engine::TweenSystem> tweens_;
    std::unique_ptr<engine::CanvasPass> canvases_;
    std::unique_ptr<engine::RenderSystem> render_;
};
