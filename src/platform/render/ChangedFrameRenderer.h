#pragma once
// ChangedFrameRenderer: stands in front of the window's renderer and holds each frame back until
// it ends; the frame reaches the window only when it differs from the last one shown there (other
// triangles, tints, textures or texture contents, clips, background or size, or a cached layer
// repainted since). An idle menu then costs the gathering of its quads and nothing of the GPU.
// Drawing outside a frame (cached layers repainting their targets) passes straight through.

#include <cstdint>
#include <vector>

#include "platform/render/Renderer.h"

namespace engine {

class ChangedFrameRenderer : public Renderer {
public:
    // `output` must outlive this renderer.
    explicit ChangedFrameRenderer(Renderer& output) : output_(output) {}

    bool Draws() const override { return output_.Draws(); }
    int Width() const override { return output_.Width(); }
    uint64_t TargetGeneration() const override { return output_.TargetGeneration(); }
    int Height() const override { return output_.Height(); }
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
    bool SaveScreenshot(const std::string& path) override { return output_.SaveScreenshot(path); }

    // The next frame is shown whatever it holds (the window was uncovered or lost its pixels).
    void Invalidate() { stale_ = true; }
    // Whether the last ended frame was held back as a repeat of the one on screen.
    bool LastFrameRepeated() const { return lastRepeated_; }

private:
    enum class Op : uint8_t { Geometry, Clip, NoClip, Target, ClearRect, CopyTarget };
    struct Command {
        Op op;
        const void* object = nullptr;  // texture or target
        uint64_t version = 0;          // the texture's pixels as they were drawn
        IntRect rect{};                // clip or cleared area
        size_t vertexCount = 0;
        size_t indexCount = 0;
        Color color{};        // of a cleared area
        bool opaque = false;  // a target copied without blending
        bool operator==(const Command&) const = default;
    };
    struct Frame {
        Color background{};
        int width = 0;
        int height = 0;
        std::vector<Command> commands;
        std::vector<RenderVertex> vertices;
        std::vector<int> indices;
        void Clear();
        bool SameAs(const Frame& other) const;
    };

    bool Recording() const { return inFrame_; }
    void Replay(const Frame& frame);

    Renderer& output_;
    Frame recording_;
    Frame shown_;
    bool inFrame_ = false;
    bool stale_ = true;  // nothing shown yet
    bool lastRepeated_ = false;
};

}  // namespace engine
