// Each ball skin keeps a colour of its own at the size balls are played at on Hard at 540x960:
// drawn 4 pixels across on its dark ring, no two of the skins of either ball template look alike.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/render/HeadlessFrame.h"
#include "platform/render/SpriteAtlas.h"

namespace {

constexpr float kBallPixels = 4;
// Mean colours closer than this (0..255 per channel, straight-line distance) read as one ball.
constexpr double kReadsApart = 60;

using Rgb = std::array<double, 3>;

class BallSkinLook : public engine::testing::HeadlessFrame {
protected:
    static nlohmann::json Template(const std::string& name) {
        std::ifstream in(std::filesystem::path(PB_SOURCE_ASSETS) / "templates" / (name + ".json"));
        return nlohmann::json::parse(in);
    }

    // The ball in `sprite` drawn as the template draws it, scaled to 4 pixels across: the mean
    // colour of the pixels under the ball.
    Rgb Drawn(const nlohmann::json& ball, const std::string& sprite) {
        const nlohmann::json& look = ball["components"][0];
        const nlohmann::json& ringLook = ball["children"][0]["components"][0];
        const float scale = kBallPixels / 100 / look["size"][0].get<float>();
        const float ringSize = ringLook["size"][0].get<float>() * scale;
        const auto hex = ringLook["color"].get<std::string>();
        auto byte = [&](size_t at) { return std::stoi(hex.substr(at, 2), nullptr, 16); };
        engine::SpriteRenderer& ring = Quad({0.0033f, 0.0033f}, {ringSize, ringSize},
                                            engine::Color::FromBytes(byte(1), byte(3), byte(5)), 0);
        ring.sprite = engine::SpriteAtlas::Get(ringLook["sprite"].get<std::string>());
        engine::SpriteRenderer& drawn =
            Quad({0.0033f, 0.0033f}, {kBallPixels / 100, kBallPixels / 100}, {1, 1, 1, 1}, 1);
        drawn.sprite = engine::SpriteAtlas::Get(sprite);
        const engine::Picture shot = Frame();
        engine.GetScene().Destroy(drawn.GetObject());
        engine.GetScene().Destroy(ring.GetObject());
        Rgb sum{};
        for (int y = 478; y < 482; ++y) {
            for (int x = 268; x < 272; ++x) {
                const engine::Color c = shot.GetPixel(x, y);
                sum[0] += c.r * 255, sum[1] += c.g * 255, sum[2] += c.b * 255;
            }
        }
        for (double& channel : sum) channel /= kBallPixels * kBallPixels;
        return sum;
    }

    engine::testing::ScopedAssetRoot assets;
};

TEST_F(BallSkinLook, NoTwoSkinsShareAColourAtFourPixels) {
    for (const std::string name : {"Ball", "SmallBall"}) {
        const nlohmann::json ball = Template(name);
        const auto skins = ball["components"][3]["ballSprites"].get<std::vector<std::string>>();
        ASSERT_GE(skins.size(), 2u) << name;
        std::vector<Rgb> looks;
        for (const std::string& sprite : skins) looks.push_back(Drawn(ball, sprite));
        for (size_t a = 0; a < looks.size(); ++a) {
            for (size_t b = a + 1; b < looks.size(); ++b) {
                const double apart = std::hypot(looks[a][0] - looks[b][0], looks[a][1] - looks[b][1],
                                                looks[a][2] - looks[b][2]);
                EXPECT_GE(apart, kReadsApart) << name << ": " << skins[a] << " and " << skins[b];
            }
        }
    }
}

}  // namespace
