// Each brick skin keeps a face of its own at the sizes bricks are played at: drawn 4 pixels across
// (Hard at 540x960) and 9 (Easy at 540x960), no two of the game's brick templates look the same.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/render/HeadlessFrame.h"
#include "platform/render/SpriteAtlas.h"

namespace {

constexpr int kSkins = 4;  // assets/templates/Cell_0.json .. Cell_3.json

class BrickSkinLook : public engine::testing::HeadlessFrame {
protected:
    // The template's brick drawn alone at `pixels` across, as the pixels around it read back.
    std::vector<int> Drawn(int skin, float pixels) {
        const std::filesystem::path file = std::filesystem::path(PB_SOURCE_ASSETS) / "templates" /
                                           ("Cell_" + std::to_string(skin) + ".json");
        std::ifstream in(file);
        const nlohmann::json cell = nlohmann::json::parse(in);
        const nlohmann::json& look = cell["components"][0];
        engine::SpriteRenderer& brick =
            Quad({0.0033f, 0.0033f}, {pixels / 100, pixels / 100}, {0.9f, 0.5f, 0.2f, 1});
        brick.sprite = engine::SpriteAtlas::Get(look["sprite"].get<std::string>());
        brick.solidBelowPixels = look.value("solidBelowPixels", 0.0f);
        brick.smallPattern = look.value("smallPattern", std::vector<std::string>{});
        const engine::Picture shot = Frame();
        engine.GetScene().Destroy(brick.GetObject());
        std::vector<int> values;
        for (int y = 470; y < 492; ++y) {
            for (int x = 260; x < 282; ++x) {
                const engine::Color c = shot.GetPixel(x, y);
                for (float v : {c.r, c.g, c.b}) values.push_back(static_cast<int>(v * 255 + 0.5f));
            }
        }
        return values;
    }

    engine::testing::ScopedAssetRoot assets;
};

TEST_F(BrickSkinLook, NoTwoSkinsLookTheSameAtFourOrNinePixels) {
    for (const float pixels : {4.0f, 9.0f}) {
        std::vector<std::vector<int>> looks;
        for (int skin = 0; skin < kSkins; ++skin) looks.push_back(Drawn(skin, pixels));
        for (int a = 0; a < kSkins; ++a) {
            for (int b = a + 1; b < kSkins; ++b) {
                EXPECT_NE(looks[a], looks[b]) << "skins " << a << " and " << b << " at " << pixels << " px";
            }
        }
    }
}

}  // namespace
