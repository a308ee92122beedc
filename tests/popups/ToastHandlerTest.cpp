/*
 * Checks the toast from a single message to a queue of them. ShowToast replaces the text and
 * restarts the animation at once, while ShowToastInTurn makes later messages wait for their turn.
 * Tests count frames at 60 a second: 15 to grow, 120 on screen and 12 to shrink, 147 in all or
 * 2.45 s. Only the tests that need the shell's forwarding or log lines start it.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/ui/Text.h"
#include "popups/ToastFixture.h"
#include "popups/ToastHandler.h"
#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

using engine::LogLevel;

class ToastTest : public ShellTest {
protected:
    ToastTest() {
        const BuiltToast built = BuildToast(engine.GetScene());
        panel = built.panel;
        text = built.text;
        toast = built.toast;
        engine.GetScene().FinishBuilding(*built.holder);
    }
    float Scale() const { return panel->GetTransform().LocalScale().x; }

    engine::Object* panel = nullptr;
    engine::Text* text = nullptr;
    ToastHandler* toast = nullptr;
};

// Hidden in two ways: the panel is inactive, and its scale of 0 is where the growing starts.
TEST_F(ToastTest, WaitsHiddenUntilAMessageComes) {
    EXPECT_EQ(ToastHandler::Instance.Get(), toast);
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(ToastTest, GrowsInStaysAndGoesAway) {
    toast->ShowToast("Reward Granted");
    EXPECT_EQ(text->text, "Reward Granted");
    EXPECT_TRUE(panel->ActiveInHierarchy());
    engine.RunFrames(15);  // 0.25 s
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    engine.RunFrames(120);  // 2 s on screen
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_TRUE(panel->ActiveSelf());
    engine.RunFrames(12);  // 0.2 s going away
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(ToastTest, TwoToastsInOneFrameShowTheSecondTextAnimatedOnce) {
    toast->ShowToast("first");
    toast->ShowToast("CONGRATS! YOU HAVE DOUBLED YOUR REWARD");
    EXPECT_EQ(text->text, "CONGRATS! YOU HAVE DOUBLED YOUR REWARD");
    // The second call has to drop the first one's tweens, or two pairs would drive the same panel.
    EXPECT_EQ(tweens.Count(), 2) << "one grow and one shrink, not two of each";
    engine.RunFrames(147);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(ToastTest, ANewMessageMidToastRestartsTheAnimation) {
    toast->ShowToast("first");
    engine.RunFrames(100);
    toast->ShowToast("second");
    engine.RunFrames(1);
    EXPECT_LT(Scale(), 0.5f) << "growing in again from nothing";
    // This is frame 241 since the first toast, whose end was due at 147, but only 141 since the
    // second, which has 6 frames left.
    engine.RunFrames(140);
    EXPECT_TRUE(panel->ActiveSelf()) << "the first toast's end does not cut the second short";
    EXPECT_EQ(text->text, "second");
}

TEST_F(ToastTest, ShowsWhileTheGameIsPaused) {
    // Game time stands still from here, so the growth must run on unscaled time.
    engine::Time::SetTimeScale(0);
    toast->ShowToast("Reward Granted");
    engine.RunFrames(15);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ToastTest, TheShellForwardsItsToastsWithALogLine) {
    AdManager& shell = StartedShell();
    shell.ShowToast("Reward Granted");
    EXPECT_EQ(text->text, "Reward Granted");
    EXPECT_TRUE(panel->ActiveInHierarchy());
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Info, "ShowToast msg=Reward Granted"));
}

// Three reminders due while away, asked for in one frame: each is on screen in turn, none is
// replaced before its time, and each is logged once as the shell's toast.
TEST_F(ToastTest, MessagesAskedForInTurnAreShownOneAfterAnother) {
    StartedShell();
    // Slightly longer than the 2.45 s a toast lasts, so each one is gone before the next is due.
    toast->secondsApart = 2.5f;
    for (const char* message : {"first", "second", "third"}) toast->ShowToastInTurn(message);
    EXPECT_EQ(text->text, "first") << "the first at once";
    engine.RunFrames(1);
    // Joins the end of the queue while the second and third still wait, so it comes up last.
    toast->ShowToastInTurn("fourth");
    engine.RunFrames(140);  // 2.35 s
    EXPECT_EQ(text->text, "first") << "not replaced before its time";
    engine.RunFrames(12);  // 2.55 s
    EXPECT_EQ(text->text, "second");
    EXPECT_TRUE(panel->ActiveSelf());
    // 303 frames in all, or 5.05 s, just past the third's turn at 5 s; the next step makes 455, or
    // 7.58 s, just past the fourth's at 7.5 s.
    engine.RunFrames(150);
    EXPECT_EQ(text->text, "third");
    engine.RunFrames(152);
    EXPECT_EQ(text->text, "fourth");
    engine.RunFrames(300);
    for (const char* message : {"first", "second", "third", "fourth"})
        EXPECT_EQ(Count(std::string("ShowToast msg=") + message), 1) << message;
    EXPECT_FALSE(panel->ActiveSelf()) << "the last one goes away as any toast does";
}

// Uses the plain shell fixture, which builds no toast here. The message is still logged before or
// beside the error, so its text is not lost.
TEST_F(ShellTest, AToastWithNoToastObjectIsLogged) {
    AdManager& shell = StartedShell();
    shell.ShowToast("Reward Granted");
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Info, "ShowToast msg=Reward Granted"));
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "shell: no toast to show the message on"));
}

}  // namespace
}  // namespace shell_tests
