#pragma once
// A headless frame to draw into: an engine on the manual clock, a 540x960 software renderer and
// a camera showing 100 pixels per world unit over a blue background, so world (x, y) lands on
// screen pixel (270 + 100x, 480 + 100y), counted from the bottom-left.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSupport.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace engine::testing {

inline constexpr Color kBackground{0, 0, 1, 1};

class HeadlessFrame : public ::testing::Test {
protected:
    HeadlessFrame() : renderer(SdlRenderer::CreateHeadless(540, 960)), system(*renderer) {
        engine.AddSystem(system);
        Object& eye = engine.GetScene().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        eye.GetTransform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        camera->orthographicSize = 4.8f;
        camera->backgroundColor = kBackground;
    }

    // A tinted square of white pixels centred at `position`, `size` world units wide.
    SpriteRenderer& Quad(Vec2 position, Vec2 size, Color color, int order = 0, bool cached = false) {
        Object& object = engine.GetScene().CreateObject("quad");
        object.GetTransform().SetPosition({position, 0});
        SpriteRenderer& sprite = object.AddComponent<SpriteRenderer>();
        sprite.sprite = white;
        sprite.size = size;
        sprite.color = color;
        sprite.sortingOrder = order;
        sprite.cached = cached;
        return sprite;
    }
    Picture Frame() {
        engine.RunFrames(1);
        return Screenshot(*renderer);
    }
    static Color At(const Picture& picture, float worldX, float worldY) {
        return picture.GetPixel(static_cast<int>(270 + worldX * 100), static_cast<int>(480 + worldY * 100));
    }

    Engine engine;
    std::unique_ptr<SdlRenderer> renderer;
    RenderSystem system;
    Camera* camera = nullptr;
    Sprite white = WhiteSprite();
};

}  // namespace engine::testing
