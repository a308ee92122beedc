/*
 * Checks the single slot in which the shell keeps the callback of a reward video request.
 * ShowRewardVideoWithCallback fills the slot and VideoWatchedSuccessfully empties it by passing on
 * the outcome, so a request gets at most one answer. The recorders append "name:yes" or "name:no"
 * to outcomes, which makes both the receiver and the order visible.
 */
#include <gtest/gtest.h>

#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

using engine::LogLevel;

class ShellRewardVideo : public ShellTest {
protected:
    AdManager::RewardVideoCallback Recorder(const std::string& who) {
        return [this, who](bool rewarded) { outcomes.push_back(who + (rewarded ? ":yes" : ":no")); };
    }

    AdManager& shell = StartedShell();
    std::vector<std::string> outcomes;
};

TEST_F(ShellRewardVideo, ARequestWaitsQuietlyAndIsAnsweredOnce) {
    shell.ShowRewardVideoWithCallback(Recorder("stars"));
    EXPECT_TRUE(outcomes.empty()) << "asking shows nothing and answers nothing";
    EXPECT_TRUE(log.Sink().Contains(
        LogLevel::Info, "------------ ShowRewardVideoWithCallback Ad ----------- AdIndexAtVideoRAdsList=-1"));
    shell.VideoWatchedSuccessfully(true);
    shell.VideoWatchedSuccessfully(true);
    EXPECT_EQ(outcomes, std::vector<std::string>{"stars:yes"});
    EXPECT_FALSE(shell.RewardSuccessEvent);
}

TEST_F(ShellRewardVideo, ANewerRequestReplacesTheWaitingOne) {
    // "revive" is dropped without any answer, not even a "no".
    shell.ShowRewardVideoWithCallback(Recorder("revive"));
    shell.ShowRewardVideoWithCallback(Recorder("keys"));
    shell.VideoWatchedSuccessfully(false);
    EXPECT_EQ(outcomes, std::vector<std::string>{"keys:no"});
}

TEST_F(ShellRewardVideo, AnOutcomeWithNoRequestIsIgnored) {
    shell.VideoWatchedSuccessfully(true);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(shell.RewardSuccessEvent);
}

TEST_F(ShellRewardVideo, ARequestMadeFromInsideACallbackKeepsItsPlace) {
    // The slot has to be emptied before the callback runs. Clearing it afterwards would wipe the
    // request for "second" made inside the first callback, and the second outcome would find
    // nobody waiting.
    shell.ShowRewardVideoWithCallback([this](bool) {
        outcomes.push_back("first");
        shell.ShowRewardVideoWithCallback(Recorder("second"));
    });
    shell.VideoWatchedSuccessfully(true);
    shell.VideoWatchedSuccessfully(true);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"first", "second:yes"}));
}

TEST_F(ShellRewardVideo, TheRequestHookOnlyLogs) {
    shell.RequestRewardVideo();
    EXPECT_EQ(log.Sink().Lines().back(), (engine::LogLine{LogLevel::Info, "Reward ad request 111"}));
}

}  // namespace
}  // namespace shell_tests
