/*
 * Steps a real engine frame by frame with a rewarded video service in it and checks which answers
 * the game gets, and when. The service polls a waiting flag through one callback and reports the
 * outcome through another, which lowers the flag and records the answer. A test picks a mode with
 * Use, raises the flag, runs frames, then looks at the recorded answers and at the service's
 * panel. Parsing of the mode words is tested apart, with no engine.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/device/RewardedVideoService.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/render/RenderSupport.h"
#include "platform/ui/AdvertPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace engine {
namespace {

// The game's video slot reduced to what the service sees: a waiting flag and the answers.
struct WaitingGame {
    // Both callbacks hold the address of this object, so it must stay in place and outlive the
    // service that calls them.
    RewardedVideoSlot Slot() {
        return {[this] { return waiting; },
                [this](bool rewarded) {
                    // Lowering the flag ends the request. Left up, it would read as a new request
                    // at the next poll and bring a second video.
                    waiting = false;
                    answers.push_back(rewarded);
                }};
    }
    bool waiting = false;
    std::vector<bool> answers;
};

class RewardedVideoServiceTest : public ::testing::Test {
protected:
    // Call it once per test, before running frames: a second call would destroy the first service
    // while the engine still has it registered.
    void Use(RewardedVideoMode mode) {
        service = std::make_unique<RewardedVideoService>(engine, game.Slot(), mode);
        engine.AddSystem(*service);
    }
    ~RewardedVideoServiceTest() override {
        // The service leaves the engine while both still exist. The template library is one shared
        // instance, so it is cleared to keep a test's own advert template out of the next test.
        if (service) engine.RemoveSystem(*service);
        TemplateLibrary::Instance().Clear();
    }
    // Sixty frames count as a second. The added half rounds to the nearest frame, so a product
    // just under 306 for 5.1 seconds does not lose one.
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    // Members are destroyed from the bottom up: the service goes before the game its callbacks
    // point into and before the engine it was given.
    testing::ScopedAssetRoot assets;
    ScopedLogCapture log;
    Engine engine;
    WaitingGame game;
    std::unique_ptr<RewardedVideoService> service;
};

TEST_F(RewardedVideoServiceTest, ShowsTheAdvertAndReportsAWatchedVideoAfterTheCountdown) {
    Use(RewardedVideoMode::Show);
    engine.RunFrames(1);
    EXPECT_EQ(service->Panel(), nullptr) << "nothing to show before the game asks";
    game.waiting = true;
    engine.RunFrames(1);
    ASSERT_NE(service->Panel(), nullptr);
    EXPECT_EQ(service->Panel()->CountdownText(), "Reward in 5 s");
    EXPECT_TRUE(service->Panel()->GetObject().SurvivesLoads());
    // About 2.5 of the five seconds are then left and the text says 3, so the countdown rounds up.
    // The next runs bring the total to about 4.9 seconds, still unanswered, and then 5.1, which is
    // past the end.
    RunSeconds(2.5);
    EXPECT_EQ(service->Panel()->CountdownText(), "Reward in 3 s");
    RunSeconds(2.4);
    EXPECT_TRUE(game.answers.empty());
    RunSeconds(0.2);
    EXPECT_EQ(game.answers, std::vector<bool>{true});
    EXPECT_EQ(service->Panel(), nullptr);
    EXPECT_EQ(engine.GetScene().Find("RewardedVideoAdvert"), nullptr);
    // Longer than a whole countdown, so a second video started by mistake would have had time to
    // answer too.
    RunSeconds(6);
    EXPECT_EQ(game.answers.size(), 1u) << "one answer per video";
}

TEST_F(RewardedVideoServiceTest, SkippingReportsAVideoNotWatchedAtOnce) {
    Use(RewardedVideoMode::Show);
    game.waiting = true;
    RunSeconds(1);
    // Skip answers inside the call, with no frame in between. The six seconds after it outlast
    // what was left of the countdown, which must not add a "watched" to the list.
    service->Panel()->Skip();
    EXPECT_EQ(game.answers, std::vector<bool>{false});
    RunSeconds(6);
    EXPECT_EQ(game.answers, std::vector<bool>{false});
    EXPECT_EQ(engine.GetScene().Find("RewardedVideoAdvert"), nullptr);
}

TEST_F(RewardedVideoServiceTest, ANewRequestAfterAnAnswerGetsAVideoOfItsOwn) {
    Use(RewardedVideoMode::Show);
    game.waiting = true;
    // Runs the first video to its end, which records true and lowers the flag. Raising the flag
    // again must open a new panel, whose skip adds false.
    RunSeconds(5.1);
    game.waiting = true;
    engine.RunFrames(1);
    ASSERT_NE(service->Panel(), nullptr);
    service->Panel()->Skip();
    EXPECT_EQ(game.answers, (std::vector<bool>{true, false}));
}

// The panel is the game's template: its words, and where the countdown goes, are authored.
TEST_F(RewardedVideoServiceTest, ThePanelIsACopyOfTheGamesAdvertTemplate) {
    // Added under the service's own template key before the frame that opens the panel.
    // "countdown" names the child whose Text shows the time, and {seconds} is replaced by the
    // number. The button sits on a child, yet its target "." reaches the panel on the template's
    // root.
    TemplateLibrary::Instance().Add(RewardedVideoService::kAdvertTemplate, nlohmann::json::parse(R"({
        "name": "Werbung",
        "components": [{"type": "Canvas"},
                       {"type": "AdvertPanel", "countdown": "Left", "countdownText": "Noch {seconds} Sekunden"}],
        "children": [{"name": "Left", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                     {"name": "Skip", "components": [{"type": "RectTransform"}, {"type": "Button",
                         "onClick": [{"target": ".", "method": "Skip"}]}]}]})"));
    Use(RewardedVideoMode::Show);
    game.waiting = true;
    engine.RunFrames(1);
    ASSERT_NE(service->Panel(), nullptr);
    Object& copy = service->Panel()->GetObject();
    EXPECT_EQ(copy.Name(), "Werbung");
    EXPECT_TRUE(copy.SurvivesLoads());
    EXPECT_EQ(service->Panel()->CountdownText(), "Noch 5 Sekunden");
    EXPECT_EQ(engine.GetScene().Find("Left")->GetComponent<Text>()->text, "Noch 5 Sekunden");
    // About 3.5 seconds are left, shown as 4 because the countdown rounds up.
    RunSeconds(1.5);
    EXPECT_EQ(service->Panel()->CountdownText(), "Noch 4 Sekunden");
    engine.GetScene().Find("Skip")->GetComponent<Button>()->Click();
    EXPECT_EQ(game.answers, std::vector<bool>{false}) << "the template's skip button skips";
}

// An advert that cannot be drawn is a video that did not play: the game hears "not watched" at
// once, with the reason in the log, and never waits for an answer that would not come.
TEST_F(RewardedVideoServiceTest, AnAdvertTemplateThatCannotBeShownCountsAsNotWatched) {
    // The root has a Canvas but no AdvertPanel, so there is nothing that could count down or be
    // skipped.
    TemplateLibrary::Instance().Add(
        RewardedVideoService::kAdvertTemplate,
        nlohmann::json::parse(R"({"name": "Plain", "components": [{"type": "Canvas"}]})"));
    Use(RewardedVideoMode::Show);
    game.waiting = true;
    engine.RunFrames(1);
    EXPECT_EQ(game.answers, std::vector<bool>{false});
    EXPECT_EQ(service->Panel(), nullptr);
    EXPECT_EQ(engine.GetScene().Find("Plain"), nullptr) << "the faulty copy is taken away";
    // The whole list of errors is compared, so one failed request must log exactly one error.
    EXPECT_EQ(
        log.Sink().Texts(LogLevel::Error),
        std::vector<std::string>{"video: the advert cannot be shown: templates/RewardedVideoAdvert: the "
                                 "advert template has no AdvertPanel at its root"});
    game.waiting = true;
    engine.RunFrames(1);
    EXPECT_EQ(game.answers, (std::vector<bool>{false, false})) << "each request is answered";
}

// One mode that shows no panel, with the answers expected from it; an empty list means the game is
// left waiting.
struct HeadlessCase {
    const char* name;
    RewardedVideoMode mode;
    std::vector<bool> answers;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HeadlessCase. Failures then print the case's name instead of its raw bytes.
void PrintTo(const HeadlessCase& c, std::ostream* os) {
    *os << c.name;
}

class HeadlessAnswers : public RewardedVideoServiceTest,
                        public ::testing::WithParamInterface<HeadlessCase> {};

// The list is checked after one frame and again ten seconds later, so an answer that comes late or
// twice fails as well. For "none" the flag stays up all that time.
TEST_P(HeadlessAnswers, AnswerAtOnceOrNeverWithoutAPanel) {
    Use(GetParam().mode);
    game.waiting = true;
    engine.RunFrames(1);
    EXPECT_EQ(game.answers, GetParam().answers);
    EXPECT_EQ(service->Panel(), nullptr);
    RunSeconds(10);
    EXPECT_EQ(game.answers, GetParam().answers);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(RewardedVideo, HeadlessAnswers,
                         ::testing::Values(HeadlessCase{"success", RewardedVideoMode::Success, {true}},
                                           HeadlessCase{"fail", RewardedVideoMode::Fail, {false}},
                                           HeadlessCase{"none", RewardedVideoMode::None, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RewardedVideoMode, IsReadFromTheWordsOfTheCommandLine) {
    struct Case {
        const char* text;
        bool known;
        RewardedVideoMode mode;
    };
    for (const Case c :
         {Case{"show", true, RewardedVideoMode::Show}, Case{"success", true, RewardedVideoMode::Success},
          Case{"fail", true, RewardedVideoMode::Fail}, Case{"none", true, RewardedVideoMode::None},
          Case{"Success", false, RewardedVideoMode::Show}, Case{"", false, RewardedVideoMode::Show}}) {
        // Starts at Show, which is also what the unknown words must leave behind along with a
        // false result. "Success" fails where "success" is accepted, so case counts.
        RewardedVideoMode mode = RewardedVideoMode::Show;
        EXPECT_EQ(RewardedVideoService::ParseMode(c.text, mode), c.known) << c.text;
        EXPECT_EQ(mode, c.mode) << c.text;
    }
}

}  // namespace
}  // namespace engine
