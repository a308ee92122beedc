#pragma once
// Renderer: where frames are drawn. A frame is BeginFrame (clear), then batches of textured
// triangles in renderer pixels (origin top-left, y down, as the output image is laid out), some of
// them into cached render targets, then EndFrame (present). The SDL renderer draws into a window
// or, headless, into an offscreen image; the null renderer draws nothing and costs nothing.
// Everything here runs on the main thread, in the render phase of the frame.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/core/Vector.h"
#include "platform/render/Rect.h"

namespace engine {

class Texture;

// One corner of a triangle; laid out exactly like SDL_Vertex so batches go to SDL uncopied.
struct RenderVertex {
    float x, y;          // renderer pixels
    uint8_t r, g, b, a;  // tint, multiplied with the texture
    float u, v;          // texture coordinates, 0..1
};

struct RenderStats {
    int drawCalls = 0;  // geometry batches handed to the backend, target copies included
    int triangles = 0;
    int targetRedraws = 0;  // times drawing went into a cached target
    int copiedQuads = 0;    // quads the software renderer drew as copies of ready-scaled images
    int filledQuads = 0;    // quads the software renderer drew into a target as filled rectangles
};

// An offscreen image of the renderer's kind, for layers that are drawn once and copied often.
class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    // False for the null renderer: callers skip gathering and building geometry altogether.
    virtual bool Draws() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Headless: a new offscreen image of that size; windowed: resizes the window.
    virtual void SetOutputSize(int width, int height) = 0;

    virtual void BeginFrame(Color background) = 0;
    // Triangles by index into `vertices`; a null texture draws the vertex colours alone.
    virtual void DrawGeometry(const Texture* texture, std::span<const RenderVertex> vertices,
                              std::span<const int> indices) = 0;
    // Limits drawing to `clip` (renderer pixels); null lifts the limit.
    virtual void SetClip(const IntRect* clip) = 0;
    virtual std::unique_ptr<RenderTarget> CreateTarget(int width, int height) = 0;
    // Draws into `target` from now on (null: the frame). A new target starts transparent.
    virtual void SetTarget(RenderTarget* target) = 0;
    // Fills `area` of the current target with `color`, replacing what was there (cached layers
    // repaint part of themselves on transparency or on the frame's background).
    virtual void ClearRect(const IntRect& area, Color color) = 0;
    // Copies `area` of the target (its pixels, which match the frame's) onto the same pixels of
    // the frame, blending.
    // `opaque`: the area holds no translucent pixel, so it may replace the frame's instead (a
    // plain copy, which the software renderer makes about three times faster).
    virtual void DrawTarget(RenderTarget& target, const IntRect& area, bool opaque) = 0;
    virtual void EndFrame() = 0;

    // Writes the last finished frame as a PNG; logs the reason and returns false on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // Counters of the last finished frame.
    const RenderStats& LastFrameStats() const { return lastFrame_; }

    // Grows whenever the targets made so far lost their pixels or were freed (a new backend, the
    // graphics device reset): a cached layer holding one makes it again and redraws.
    virtual uint64_t TargetGeneration() const { return targetGeneration_; }

protected:
    void TargetsLost() { ++targetGeneration_; }
    // Counters of the frame being drawn; FinishStats at the end of the frame makes them the last.
    RenderStats& CurrentStats() { return current_; }
    void FinishStats() {
        lastFrame_ = current_;
        current_ = {};
    }

private:
    RenderStats current_;
    RenderStats lastFrame_;
    uint64_t targetGeneration_ = 0;
};

}  // namespace engine
