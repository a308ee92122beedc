#pragma once
// SdlRenderer: the renderer over SDL2. Windowed, it draws straight into the window; only when the
// last frame must be saved (a screenshot asked for) does it draw into an offscreen target of the
// window's size and copy that over, because a presented window's pixels cannot be read back.
// Headless, it is SDL's software renderer drawing into an image in memory: no video device, no
// window, the same pixels every run. Textures are uploaded at their first draw; a window's uploads
// live as long as the window, so there a texture gives up its own pixels once uploaded.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

namespace engine {

// No display to put a window on: the reason, for a program that may offer to run without one.
class NoDisplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SdlRenderer : public Renderer {
public:
    // An offscreen software renderer of width x height pixels (540x960 unless told).
    static std::unique_ptr<SdlRenderer> CreateHeadless(int width = 540, int height = 960);
    // Whether a GL renderer's name (GL_RENDERER) is one of Mesa's CPU rasterisers. Where GL draws on
    // the CPU, a window is drawn by SDL's software renderer instead.
    static bool IsCpuRasteriser(std::string_view glRenderer);
    // A resizable window; throws NoDisplayError when there is no display to show it on (SDL would
    // otherwise settle for drawing off screen), std::runtime_error with SDL's reason when no
    // window can be made on it.
    // `keepFrames` draws through an offscreen copy so SaveScreenshot can read the last frame.
    static std::unique_ptr<SdlRenderer> CreateWindowed(const std::string& title, int width = 540,
                                                       int height = 960, bool keepFrames = false);
    ~SdlRenderer() override;

    bool Draws() const override { return true; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetOutputSize(int width, int height) override;

    void BeginFrame(Color background) override;
    void DrawGeometry(const Texture* texture, std::span<const RenderVertex> vertices,
                      std::span<const int> indices) override;
    void SetClip(const IntRect* clip) override;
    std::unique_ptr<RenderTarget> CreateTarget(int width, int height) override;
    void SetTarget(RenderTarget* target) override;
    void ClearRect(const IntRect& area, Color color) override;
    void DrawTarget(RenderTarget& target, const IntRect& area, bool opaque) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;

    // The window (null when headless), for turning window coordinates into output pixels.
    SDL_Window* Window() const { return window_; }

private:
    // Draws an untextured batch: its opaque upright rectangles as fills, the rest as geometry, in order.
    int DrawWithFlatFills(std::span<const RenderVertex> vertices, std::span<const int> indices);
    using Rgba = std::array<uint8_t, 4>;
    // Draws the fills gathered since the last call; `result` takes SDL's first failure.
    void DrawPendingFills(int& result);
    // The colour SDL leaves when it blends `over` onto a pixel of `under` (bytes R, G, B, A),
    // asked of SDL itself once per pair on a one-pixel target.
    Rgba BlendedOnto(Rgba under, Rgba over);
    // Marks `area` of the target as drawn over: the ground there is no longer known.
    void DrawnOver(const IntRect& area);
    void DrawnOver(std::span<const RenderVertex> vertices, std::span<const int> indices);
    SdlRenderer() = default;
    void MakeOffscreen(int width, int height);
    void MakeFrameTarget();
    void DestroyBackend();
    SDL_Texture* Upload(const Texture& texture);
    SDL_Texture* FrameTexture() const;
    static int WatchResets(void* self, SDL_Event* event);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;     // headless: the image the software renderer draws into
    std::unique_ptr<RenderTarget> frame_;  // windowed and keeping frames: copied to the window at EndFrame
    std::shared_ptr<int> alive_;           // uploads made by this backend check it before freeing themselves
    int width_ = 0;
    int height_ = 0;
    uint32_t textureFormat_ = 0;  // the format textures are uploaded in
    // SDL's software renderer turns each quad into a copy of whole pixels, rounding each edge on its
    // own, so quads that meet at a fraction of a pixel (the cells of a sliced panel) leave a seam:
    // it is handed corners already on whole pixels.
    bool software_ = false;
    std::vector<RenderVertex> snapped_;
    bool intoTarget_ = false;  // drawing into a cached target, not the frame
    std::optional<IntRect> clip_;
    // Fills of a batch not yet handed to SDL, none overlapping another; at most this many wait.
    static constexpr size_t kMaxPendingFills = 16;
    struct PendingFill {
        IntRect rect;
        Rgba colour;
        bool drawn = false;
    };
    std::vector<PendingFill> pendingFills_;
    std::vector<SDL_Rect> sameColour_;
    // A target's pixels known to be one opaque colour since it was cleared: a translucent
    // rectangle drawn there first (the play field's backdrop on the layer's ground) is then a fill
    // of one colour, the one SDL's blend would leave. Forgotten once more than a few
    // rectangles were drawn over it.
    struct KnownGround {
        IntRect area;
        Rgba colour;
        std::vector<IntRect> drawnOver;
    };
    std::optional<KnownGround> ground_;
    std::map<std::pair<Rgba, Rgba>, Rgba> blends_;  // (under, over) -> what SDL leaves
    std::unique_ptr<RenderTarget> probe_;           // the pixel SDL blends them on
    uint64_t frames_ = 0;  // frames ended, for the software renderer's images to know which are in use
    bool keepFrames_ = false;
    bool videoStarted_ = false;
    bool reportedDrawError_ = false;
};

}  // namespace engine
