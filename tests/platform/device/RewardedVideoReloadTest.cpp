/*
 * Checks that a page asking for a rewarded video is answered properly, even when the scene is
 * reloaded while the advert is showing. The request waits in AdManager's callback slot; the
 * service looks at that slot as frames run, shows the advert, and reports the outcome to
 * AdManager, which runs the page's callback. DestroyAllExceptSurvivors plays the reload: the page
 * goes, while the shell and the advert stay.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/device/RewardedVideoService.h"
#include "platform/render/RenderSupport.h"
#include "platform/ui/AdvertPanel.h"
#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

// A page that pays for a video, as the game's requesters do: its callback holds the page by a
// handle that reads as null once the page is gone.
class PayingPage : public engine::Component {
public:
    // The callback keeps references to both arguments, so they must live until it has run; the
    // fixture's members do.
    void AskForVideo(int& paid, bool& ranAfterReload) {
        engine::Ref<PayingPage> self = this;
        AdManager::Instance->ShowRewardVideoWithCallback([self, &paid, &ranAfterReload](bool rewarded) {
            // Set before the page is checked, so a true value proves both that the callback ran
            // and that the page was gone by then.
            ranAfterReload = !self;
            if (self && rewarded) ++self->rewards, ++paid;
        });
    }
    int rewards = 0;
};

// The service wired to the shell's slot the way the app wires it.
class RewardedVideoReload : public ShellTest {
protected:
    // Both functions look up AdManager::Instance on each call and cope with null, rather than
    // holding on to one shell.
    RewardedVideoReload()
        : service(engine, {[] { return AdManager::Instance && AdManager::Instance->RewardSuccessEvent; },
                           [](bool rewarded) {
                               if (AdManager::Instance)
                                   AdManager::Instance->VideoWatchedSuccessfully(rewarded);
                           }}) {
        // Without this mark the reload would discard the shell together with the waiting callback.
        shell.GetObject().SetSurvivesLoads(true);
        engine.AddSystem(service);
    }
    ~RewardedVideoReload() override {
        // The service is a member of this class and is destroyed before the base class, so the
        // engine has to let go of it first.
        engine.RemoveSystem(service);
        engine::TemplateLibrary::Instance().Clear();
    }

    PayingPage& MakePage() { return engine.GetScene().CreateObject("ChestPage").AddComponent<PayingPage>(); }

    AdManager& shell = StartedShell();
    engine::testing::ScopedAssetRoot assets;  // the game's own advert template
    engine::RewardedVideoService service;
    int paid = 0;
    bool ranAfterReload = false;
};

TEST_F(RewardedVideoReload, AWatchedVideoPaysThePageThatAskedOnce) {
    PayingPage& page = MakePage();
    page.AskForVideo(paid, ranAfterReload);
    engine.RunFrames(1);
    EXPECT_NE(service.Panel(), nullptr);
    // At 60 frames a second this is a little over 5 s, just past the countdown.
    engine.RunFrames(310);
    EXPECT_EQ(page.rewards, 1);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(shell.RewardSuccessEvent);
}

TEST_F(RewardedVideoReload, AnAnswerAfterAReloadTouchesNothingThatWasDiscarded) {
    MakePage().AskForVideo(paid, ranAfterReload);
    engine.RunFrames(60);
    engine.GetScene().DestroyAllExceptSurvivors();
    engine.RunFrames(1);
    ASSERT_EQ(engine.GetScene().Find("ChestPage"), nullptr);
    ASSERT_NE(service.Panel(), nullptr) << "the advert outlives the reload under it";
    // With the 61 frames before it this makes 311. The advert ends only if its countdown went on
    // across the reload; one started afresh would need about 300 from here.
    engine.RunFrames(250);
    EXPECT_TRUE(ranAfterReload) << "the shell still answered the waiting callback";
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(shell.RewardSuccessEvent);
    EXPECT_EQ(service.Panel(), nullptr);
}

TEST_F(RewardedVideoReload, ASkipAfterAReloadIsAnsweredAsNotWatched) {
    MakePage().AskForVideo(paid, ranAfterReload);
    engine.RunFrames(1);
    engine.GetScene().DestroyAllExceptSurvivors();
    engine.RunFrames(1);
    // No frame runs after this, so the answer has to arrive within the call itself.
    service.Panel()->Skip();
    EXPECT_TRUE(ranAfterReload);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(shell.RewardSuccessEvent);
}

}  // namespace
}  // namespace shell_tests
