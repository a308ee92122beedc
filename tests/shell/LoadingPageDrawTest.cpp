#include <gtest/gtest.h>

#include <iostream>

#include "platform/render/Picture.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderer.h"
#include "platform/ui/CanvasPass.h"
#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

// The loader scene drawn headless at 540x960, as a phone shows it during start-up; the frame is
// kept as loading_page.png in the test temp folder for a person to look at.
class ShellLoadingPageDraw : public ShellLoaderTest {
protected:
    ShellLoadingPageDraw() {
        drawing.AddPass(canvasPass);
        engine.AddSystem(drawing);
    }
    ~ShellLoadingPageDraw() override { engine.RemoveSystem(drawing); }

    engine::Picture Frame(const std::string& name) {
        const std::string file = ::testing::TempDir() + name;
        EXPECT_TRUE(renderer->SaveScreenshot(file));
        std::cout << "loader frame: " << file << "\n";
        return engine::Picture::Load(file, 540, 960);
    }
    // Pixels of `shot` inside the rectangle (bottom-left origin) for which `test` holds.
    template <typename Test>
    static int CountPixels(const engine::Picture& shot, engine::IntRect area, Test test) {
        int count = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x) count += test(shot.GetPixel(x, y)) ? 1 : 0;
        return count;
    }

    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::CreateHeadless(540, 960);
    engine::RenderSystem drawing{*renderer};
    engine::CanvasPass canvasPass;
};

TEST_F(ShellLoadingPageDraw, TheLoadingPageCoversTheScreenWithTheLogoAndItsText) {
    AdManager& shell = LoadLoader();
    engine.RunFrames(2);
    const engine::Picture shot = Frame("loading_page.png");
    // The loader's camera clears to black: not one black pixel may show through the page.
    const auto black = [](engine::Color c) { return c.r + c.g + c.b < 0.01f; };
    EXPECT_EQ(CountPixels(shot, {0, 0, 540, 960}, black), 0) << "nothing of the world shows through";
    // "Loading..." sits 330 canvas units below the centre: white letters at half scale.
    const auto white = [](engine::Color c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; };
    EXPECT_GT(CountPixels(shot, {150, 480 - 165 - 30, 240, 60}, white), 200);
    // The logo fills its box above the centre with more than the page's background.
    const engine::Color middle = shot.GetPixel(270, 480 + 130);
    EXPECT_FALSE(engine::testing::ColorNear(middle, shot.GetPixel(20, 480 + 130), 0.05f));

    shell.LoadingPage->SetActive(false);
    engine.RunFrames(1);
    const engine::Picture bare = Frame("loader_without_page.png");
    EXPECT_EQ(CountPixels(bare, {0, 0, 540, 960}, black), 540 * 960);
}

}  // namespace
}  // namespace shell_tests
