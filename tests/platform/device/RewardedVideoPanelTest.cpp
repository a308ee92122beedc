#include <gtest/gtest.h>

#include "platform/core/Template.h"
#include "platform/device/RewardedVideoService.h"
#include "platform/render/RenderSupport.h"
#include "platform/ui/AdvertPanel.h"
#include "platform/ui/UiScene.h"

namespace engine {
namespace {

// The advert as a player meets it: drawn over the game's page, taps on the page go nowhere, a tap
// on skip ends it. The picture is left as rewarded_video_advert.png in the test temp folder.
class RewardedVideoPanel : public testing::UiScene {
protected:
    RewardedVideoPanel() {
        MakeButton("PageBtn", nullptr, {0, 300}, {400, 160});
        engine.AddSystem(service);
    }
    ~RewardedVideoPanel() override {
        engine.RemoveSystem(service);
        TemplateLibrary::Instance().Clear();
    }

    testing::ScopedAssetRoot assets;  // the game's own advert template

    bool waiting = false;
    std::vector<bool> answers;
    RewardedVideoService service{engine,
                                 {[this] { return waiting; },
                                  [this](bool rewarded) {
                                      waiting = false;
                                      answers.push_back(rewarded);
                                  }}};
};

TEST_F(RewardedVideoPanel, CoversThePageAndEndsOnATapOnSkip) {
    StartDrawing();
    waiting = true;
    engine.RunFrames(2);
    EXPECT_TRUE(renderer->SaveScreenshot(::testing::TempDir() + "rewarded_video_advert.png"));
    Tap({0, 300});
    EXPECT_TRUE(pressed.empty()) << "the page under the advert takes no taps";
    EXPECT_TRUE(answers.empty());
    Tap({0, -400});
    EXPECT_EQ(answers, std::vector<bool>{false});
    Tap({0, 300});
    EXPECT_EQ(pressed, std::vector<std::string>{"PageBtn"}) << "the page is back once the advert is gone";
}

}  // namespace
}  // namespace engine
