#include "platform/render/ChangedFrameRenderer.h"

#include <cstring>

#include "platform/render/Texture.h"

namespace engine {

void ChangedFrameRenderer::Frame::Clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
}

// The vertex counts are compared before memcmp, which relies on equal lengths. The comparison is
// bitwise, so 0.0 against -0.0 counts as a difference and merely costs a replay.
bool ChangedFrameRenderer::Frame::SameAs(const Frame& other) const {
    return background == other.background && width == other.width && height == other.height &&
           commands == other.commands && vertices.size() == other.vertices.size() &&
           indices == other.indices &&
           std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(RenderVertex)) == 0;
}

void ChangedFrameRenderer::SetOutputSize(int width, int height) {
    output_.SetOutputSize(width, height);
    stale_ = true;
}

void ChangedFrameRenderer::BeginFrame(Color background) {
    inFrame_ = true;
    recording_.Clear();
    recording_.background = background;
    recording_.width = output_.Width();
    recording_.height = output_.Height();
}

void ChangedFrameRenderer::DrawGeometry(const Texture* texture, std::span<const RenderVertex> vertices,
                                        std::span<const int> indices) {
    if (!Recording()) {
        output_.DrawGeometry(texture, vertices, indices);
        // Drawing here may alter a target whose later copy command looks identical, so the
        // comparison alone would miss it.
        stale_ = true;
        return;
    }
    // The command keeps a bare texture pointer, so the texture must live until EndFrame. Its
    // version is read now, so new pixels in the same texture make the frame differ.
    recording_.commands.push_back(
        {Op::Geometry, texture, texture ? texture->Version() : 0, {}, vertices.size(), indices.size()});
    recording_.vertices.insert(recording_.vertices.end(), vertices.begin(), vertices.end());
    recording_.indices.insert(recording_.indices.end(), indices.begin(), indices.end());
}

void ChangedFrameRenderer::SetClip(const IntRect* clip) {
    if (!Recording()) {
        output_.SetClip(clip);
        return;
    }
    // The rectangle is copied because the caller's pointer need not outlive this call.
    recording_.commands.push_back(clip ? Command{Op::Clip, nullptr, 0, *clip} : Command{Op::NoClip});
}

std::unique_ptr<RenderTarget> ChangedFrameRenderer::CreateTarget(int width, int height) {
    return output_.CreateTarget(width, height);
}

void ChangedFrameRenderer::SetTarget(RenderTarget* target) {
    if (!Recording()) {
        output_.SetTarget(target);
        return;
    }
    recording_.commands.push_back({Op::Target, target});
}

void ChangedFrameRenderer::ClearRect(const IntRect& area, Color color) {
    if (!Recording()) {
        output_.ClearRect(area, color);
        stale_ = true;
        return;
    }
    recording_.commands.push_back({Op::ClearRect, nullptr, 0, area, 0, 0, color});
}

void ChangedFrameRenderer::DrawTarget(RenderTarget& target, const IntRect& area, bool opaque) {
    if (!Recording()) {
        output_.DrawTarget(target, area, opaque);
        stale_ = true;
        return;
    }
    recording_.commands.push_back({Op::CopyTarget, &target, 0, area, 0, 0, {}, opaque});
}

void ChangedFrameRenderer::EndFrame() {
    inFrame_ = false;
    lastRepeated_ = !stale_ && recording_.SameAs(shown_);
    // On a repeat the output gets no call at all, not even BeginFrame, and its statistics are not
    // copied.
    if (lastRepeated_) {
        FinishStats();
        return;
    }
    Replay(recording_);
    // Swapping avoids a copy; the older frame's storage is cleared and reused by the next
    // BeginFrame. Object pointers in shown_ are from then on compared but not followed.
    std::swap(recording_, shown_);
    stale_ = false;
    CurrentStats() = output_.LastFrameStats();
    FinishStats();
}

void ChangedFrameRenderer::Replay(const Frame& frame) {
    output_.BeginFrame(frame.background);
    size_t vertex = 0;
    size_t index = 0;
    for (const Command& c : frame.commands) {
        switch (c.op) {
            case Op::Geometry:
                output_.DrawGeometry(static_cast<const Texture*>(c.object),
                                     std::span(frame.vertices).subspan(vertex, c.vertexCount),
                                     std::span(frame.indices).subspan(index, c.indexCount));
                vertex += c.vertexCount;
                index += c.indexCount;
                break;
            case Op::Clip:
                output_.SetClip(&c.rect);
                break;
            case Op::NoClip:
                output_.SetClip(nullptr);
                break;
            case Op::Target:
                output_.SetTarget(static_cast<RenderTarget*>(const_cast<void*>(c.object)));
                break;
            case Op::ClearRect:
                output_.ClearRect(c.rect, c.color);
                break;
            case Op::CopyTarget:
                output_.DrawTarget(*static_cast<RenderTarget*>(const_cast<void*>(c.object)), c.rect,
                                   c.opaque);
                break;
        }
    }
    output_.EndFrame();
}

}  // namespace engine
