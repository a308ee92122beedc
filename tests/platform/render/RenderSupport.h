#pragma once
// Shared pieces of the drawing tests: the asset root pointed at the game's assets (or a test's
// own folder) with every media cache emptied around the test, solid-colour sprites, and reading
// back what a headless renderer drew through a real screenshot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/AssetPath.h"
#include "platform/prefs/TempFolder.h"
#include "platform/render/Font.h"
#include "platform/render/Picture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/Texture.h"

namespace engine::testing {

class ScopedAssetRoot {
public:
    explicit ScopedAssetRoot(std::filesystem::path root = PB_SOURCE_ASSETS) : previous_(AssetPath::Root()) {
        AssetPath::SetRoot(std::move(root));
        ClearCaches();
    }
    ~ScopedAssetRoot() {
        AssetPath::SetRoot(previous_);
        ClearCaches();
    }
    ScopedAssetRoot(const ScopedAssetRoot&) = delete;
    ScopedAssetRoot& operator=(const ScopedAssetRoot&) = delete;

private:
    static void ClearCaches() {
        Texture::ClearAssetCache();
        SpriteAtlas::ResetDefault();
        Font::ClearCache();
    }
    std::filesystem::path previous_;
};

inline std::shared_ptr<Texture> SolidTexture(int width, int height, Color color) {
    auto byte = [](float c) { return static_cast<uint8_t>(std::lround(c * 255)); };
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(), {byte(color.r), byte(color.g), byte(color.b), byte(color.a)});
    }
    return Texture::FromRgba(width, height, rgba.data(), "solid");
}

// A white square sprite: tint it to the colour a test wants to find on screen.
inline Sprite WhiteSprite(int pixels = 4) {
    return Sprite::WholeTexture(SolidTexture(pixels, pixels, {}), "white");
}

// What the renderer drew last, through SaveScreenshot and Picture: pixel (0, 0) is bottom-left.
inline Picture Screenshot(Renderer& renderer) {
    TempFolder folder;
    const std::filesystem::path file = folder / "shot.png";
    EXPECT_TRUE(renderer.SaveScreenshot(file.string()));
    return Picture::Load(file);
}

// The box (pixels, origin bottom-left) around every pixel where `test` holds; empty if none.
template <typename Test>
IntRect InkBox(const Picture& shot, Test&& test) {
    int x0 = shot.Width(), y0 = shot.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < shot.Height(); ++y) {
        for (int x = 0; x < shot.Width(); ++x) {
            if (!test(shot.GetPixel(x, y))) continue;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    return x1 < 0 ? IntRect{} : IntRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

inline ::testing::AssertionResult ColorNear(Color actual, Color expected, float tolerance = 0.02f) {
    const bool near =
        std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance && std::fabs(actual.a - expected.a) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ", " << actual.a << "), expected (" << expected.r << ", "
                                         << expected.g << ", " << expected.b << ", " << expected.a << ")";
}

}  // namespace engine::testing
