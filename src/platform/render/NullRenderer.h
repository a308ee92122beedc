#pragma once
// NullRenderer: a renderer that draws nothing, for headless runs that need no pictures (tests,
// soak runs). It reports a screen size so cameras and canvases still lay out and hit-test.

#include "platform/render/Renderer.h"

namespace engine {

class NullRenderer : public Renderer {
public:
    explicit NullRenderer(int width = 540, int height = 960);

    bool Draws() const override { return false; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void SetOutputSize(int width, int height) override;

    void BeginFrame(Color) override {}
    void DrawGeometry(const Texture*, std::span<const RenderVertex>, std::span<const int>) override {}
    void SetClip(const IntRect*) override {}
    std::unique_ptr<RenderTarget> CreateTarget(int width, int height) override;
    void SetTarget(RenderTarget*) override {}
    void ClearRect(const IntRect&, Color) override {}
    void DrawTarget(RenderTarget&, const IntRect&, bool) override {}
    void EndFrame() override {}
    // There is no picture to write: logs an error and returns false.
    bool SaveScreenshot(const std::string& path) override;

private:
    int width_;
    int height_;
};

}  // namespace engine
