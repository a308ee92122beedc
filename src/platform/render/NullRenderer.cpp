/*
 * Keeps just an output size and publishes it through Screen, so layout works with no drawing
 * backend behind it; the targets it hands out are plain size holders.
 */
#include "platform/render/NullRenderer.h"

#include "platform/log/Log.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {

class NullTarget : public RenderTarget {
public:
    NullTarget(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }

private:
    int width_;
    int height_;
};

}  // namespace

NullRenderer::NullRenderer(int width, int height) : width_(width), height_(height) {
    // Published at construction, so Screen already holds this size before a frame runs.
    Screen::SetSize(width_, height_);
}

void NullRenderer::SetOutputSize(int width, int height) {
    width_ = width;
    height_ = height;
    Screen::SetSize(width_, height_);
}

std::unique_ptr<RenderTarget> NullRenderer::CreateTarget(int width, int height) {
    // Never null, so callers can lay out against a target's size as usual.
    return std::make_unique<NullTarget>(width, height);
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
    Log::Error("render: " + path + ": the null renderer draws no frames to save");
    return false;
}

}  // namespace engine
