#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iostream>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneLoader.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/render/RenderSupport.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScene.h"

namespace engine {
namespace {

// Counts the demo's Play presses on its label.
class DemoCounter : public Component {
public:
    int presses = 0;
    void Count(int amount) {
        presses += amount;
        GetScene().Find("PlayBtn")->GetTransform().GetChild(0)->GetObject().GetComponent<Text>()->text =
            "Pressed " + std::to_string(presses);
    }
};

const bool kRegistered =
    RegisterComponent<DemoCounter>("DemoCounter", [](auto& d) { d.Method("Count", &DemoCounter::Count); });

// A small scene with every kind of thing the engine draws: a cached brick picture, a sliced
// paddle, a ball, a header with the Chinese level label, a slider, a shadowed counter, a
// scrolling level grid and a button, built from engine_demo.json and drawn headless to
// engine_demo.png in the test temp folder for a person to look at.
class EngineDemoTest : public testing::UiScene {
protected:
    EngineDemoTest() {
        StartDrawing();
        SceneLoader::LoadScene(
            engine.GetScene(),
            SceneLoader::ReadJsonFile(std::string(PB_TEST_FIXTURES) + "/platform/ui/engine_demo.json"),
            "tests/platform/ui/engine_demo.json");
        BuildBricks();
        BuildLevels();
    }
    void BuildBricks() {
        const Sprite brick = SpriteAtlas::Get("brick_0");
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 24; ++x) {
                Object& cell = engine.GetScene().CreateObject("Cell");
                cell.GetTransform().SetPosition({(x - 11.5f) * 2.0f, 25 + y * 2.0f, 0});
                SpriteRenderer& sprite = cell.AddComponent<SpriteRenderer>();
                sprite.sprite = brick;
                sprite.size = {1.9f, 1.9f};
                sprite.color = Color{x / 23.0f, 0.4f + 0.05f * y, 1 - x / 23.0f, 1};
                sprite.cached = true;
            }
        }
    }
    void BuildLevels() {
        Object& content = *engine.GetScene().FindByPath("HUD/Levels/Viewport/Content");
        for (int level = 1; level <= 20; ++level) {
            Image& face = Panel("Level_" + std::to_string(level), &content, {}, {});
            face.sprite = SpriteAtlas::Get(level < 6    ? "level_open"
                                           : level == 6 ? "level_newest"
                                                        : "level_locked");
            face.GetObject().AddComponent<Button>().interactable = level <= 6;
            if (level > 6) continue;
            RectTransform& label = Element("Number", &face.GetObject(), {0, 6}, {0, 0}, {0, 0});
            label.anchorMax = {1, 1};
            Text& number = label.GetObject().AddComponent<Text>();
            number.text = std::to_string(level);
            number.fontSize = 64;
            number.horizontalAlignment = TextAlign::Center;
        }
    }
    static Color Pixel(const Picture& shot, Vec2 canvasPoint) {
        return shot.GetPixel(static_cast<int>(270 + canvasPoint.x * 0.5f),
                             static_cast<int>(480 + canvasPoint.y * 0.5f));
    }

    ScopedLogCapture log;
    testing::ScopedAssetRoot assets;
};

TEST_F(EngineDemoTest, DrawsTheDemoSceneHeadlessToAPng) {
    engine.RunFrames(2);
    const std::string file = ::testing::TempDir() + "engine_demo.png";
    ASSERT_TRUE(renderer->SaveScreenshot(file));
    std::cout << "engine demo frame: " << file << "\n";
    EXPECT_THAT(log.Sink().Texts(LogLevel::Error), ::testing::IsEmpty());
    EXPECT_EQ(renderer->LastFrameStats().targetRedraws, 0);  // the bricks were drawn once, in frame 1

    Picture shot = Picture::Load(file, 540, 960);
    EXPECT_TRUE(testing::ColorNear(shot.GetPixel(4, 4), Color::FromBytes(0x1B, 0x1F, 0x3B)));
    const Color brick = shot.GetPixel(270 - 5 * 23, 480 + 5 * 35);  // the left column of the picture
    EXPECT_GT(brick.g, brick.r);
    EXPECT_GT(brick.b, 0.5f);
    const Color play = Pixel(shot, {-220, -810});  // inside the green button, left of its label
    EXPECT_GT(play.g, play.r + 0.2f);
    EXPECT_GT(play.g, play.b + 0.2f);
}

TEST_F(EngineDemoTest, ThePlayButtonPressRunsItsBindingAndRelabelsIt) {
    engine.RunFrames(1);
    Tap({0, -810});
    Text& label = *engine.GetScene().FindByPath("HUD/PlayBtn/Label")->GetComponent<Text>();
    EXPECT_EQ(label.text, "Pressed 1");
    EXPECT_EQ(events.CurrentSelected()->Name(), "PlayBtn");
    engine.RunFrames(1);
    EXPECT_EQ(label.RenderCount(), 2);
}

}  // namespace
}  // namespace engine
