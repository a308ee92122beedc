/*
 * Checks that ShareApp composes its invitation, hands it to the share sheet and tells the player
 * the outcome in a toast. The subject and body are ready once the component is built and the shell
 * started; ShareGame passes them on, and the sheet's result picks the message. A recording sheet
 * stands in for the device's own, so a test chooses the answer and when it comes.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/Object.h"
#include "platform/device/AppIdentity.h"
#include "platform/device/ShareSheet.h"
#include "platform/ui/Text.h"
#include "popups/ShareApp.h"
#include "popups/ToastFixture.h"
#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

class Share : public ShellTest {
protected:
    Share() {
        engine::Scene& scene = engine.GetScene();
        const BuiltToast built = BuildToast(scene);
        toastText = built.text;
        scene.FinishBuilding(*built.holder);
        engine::Object& button = scene.CreateObject("Share", nullptr, true);
        share = &button.AddComponent<ShareApp>();
        share->invitation = "Hey..! PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK @ ";
        share->sharedToast = "Invitation shared";
        share->copiedToast = "Invitation copied";
        share->failedToast = "Could not share";
        scene.FinishBuilding(button);
        StartedShell();
        // A static that outlives the component, so it is emptied here and again in the destructor
        // to keep one test's text out of the next.
        ShareApp::lastSharedText.clear();
    }
    ~Share() override { ShareApp::lastSharedText.clear(); }

    // Set as a member, the identity is in place before the constructor's body builds ShareApp,
    // whose body text contains this app id.
    engine::ScopedDevice<engine::FixedAppIdentity> app{"com.pixelbricksgames.pixelbricks", "Pixel Bricks"};
    engine::ScopedDevice<engine::RecordingShareSheet> sheet;
    engine::Text* toastText = nullptr;
    ShareApp* share = nullptr;
};

// The invitation already ends in a space, so the link follows it directly with nothing added
// between.
const char* const kBody =
    "Hey..! PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK @ "
    "https://play.google.com/store/apps/details?id=com.pixelbricksgames.pixelbricks";

TEST_F(Share, TheInvitationCarriesTheProductNameAndTheStoreLink) {
    EXPECT_EQ(ShareApp::instance.Get(), share);
    EXPECT_EQ(share->subject, "Pixel Bricks");
    EXPECT_EQ(share->body, kBody);
}

TEST_F(Share, OnTheDesktopTheTextGoesToTheClipboardAndAToastSaysSo) {
    // No answer is set here, so this also relies on the recording sheet reporting a clipboard copy
    // by default.
    share->ShareGame();
    ASSERT_EQ(sheet->shared.size(), 1u);
    EXPECT_EQ(sheet->shared[0].subject, "Pixel Bricks");
    EXPECT_EQ(sheet->shared[0].text, kBody);
    EXPECT_EQ(toastText->text, "Invitation copied");
    EXPECT_EQ(ShareApp::lastSharedText, kBody);
}

struct Answer {
    const char* name;
    engine::ShareResult result;
    const char* toast;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Answer; without it a failure would print the struct as raw bytes.
void PrintTo(const Answer& c, std::ostream* os) {
    *os << c.name;
}

class ShareAnswers : public Share, public ::testing::WithParamInterface<Answer> {};

TEST_P(ShareAnswers, TheToastSaysWhatBecameOfTheText) {
    // Set before the call, because the sheet answers within ShareGame and the toast is checked
    // without running a frame.
    sheet->answer = GetParam().result;
    share->ShareGame();
    EXPECT_EQ(toastText->text, GetParam().toast);
}

INSTANTIATE_TEST_SUITE_P(Results, ShareAnswers,
                         ::testing::Values(Answer{"Shared", engine::ShareResult::Shared, "Invitation shared"},
                                           Answer{"Copied", engine::ShareResult::CopiedToClipboard,
                                                  "Invitation copied"},
                                           Answer{"Dismissed", engine::ShareResult::Dismissed, ""},
                                           Answer{"Failed", engine::ShareResult::Failed, "Could not share"}),
                         CaseName{});

// A browser's share sheet answers once the person chose, maybe after the menu was rebuilt.
TEST_F(Share, ALateAnswerIsToldWhenItComesEvenWithThePageGone) {
    sheet->answerLater = true;
    share->ShareGame();
    EXPECT_EQ(toastText->text, "");
    // The button goes while the answer is pending, so the failure message must reach the toast
    // without the ShareApp component. The toast sits on an object of its own and stays.
    engine.GetScene().Destroy(share->GetObject());
    engine.RunFrames(1);
    sheet->AnswerNow(engine::ShareResult::Failed);
    EXPECT_EQ(toastText->text, "Could not share");
}

}  // namespace
}  // namespace shell_tests
