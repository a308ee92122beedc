/*
 * Checks how LocalNotifications turns its title, text and duration lists into scheduled reminders.
 * Most tests build the component under a fixed clock, run one frame so that Start does the
 * scheduling, and read what the recording service was handed. The last ones cover the static
 * instance, which gives way to no second component and is found or made on request. Its object
 * outlives scene loads, so the fixture has to destroy it between tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/device/LocalClock.h"
#include "platform/device/LocalNotificationService.h"
#include "platform/device/MomentText.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/random/ScopedRandom.h"
#include "popups/LocalNotifications.h"

namespace {

using namespace std::chrono_literals;
using engine::LocalNotification;
using engine::UtcMoment;

using engine::testing::At;

// The same moment as 08:00 UTC; the fixture's clock starts here, in a zone one hour ahead.
const UtcMoment kNow = At("2026-12-24T09:00:00+01:00");

// Stands for a reminder already set before Start runs; its title tells a test whether it is still
// there.
LocalNotification Earlier() {
    LocalNotification n;
    n.title = "from the last run";
    return n;
}

class Notifications : public ::testing::Test {
protected:
    ~Notifications() override {
        // This call spares objects that survive loads, and the notifications object is one, so the
        // loop takes the roots that are left. The engine member is still alive here, as a
        // destructor's body runs before its members go.
        engine.GetScene().DestroyAllExceptSurvivors();
        for (engine::Object* root : engine.GetScene().Roots()) engine.GetScene().Destroy(*root);
        engine.GetScene().FlushDestroyed();
    }
    // A notifications object as the game scene has it; `configure` sets its fields before it wakes.
    LocalNotifications& Make(std::vector<int32_t> durations,
                             const std::function<void(LocalNotifications&)>& configure = {}) {
        engine::Object& object = engine.GetScene().CreateObject("LocalNotificationsManager", nullptr, true);
        auto& n = object.AddComponent<LocalNotifications>();
        n.notificationTitles = {"Title 0", "Title 1", "Title 2"};
        n.notificationTexts = {"Text 0", "Text 1", "Text 2"};
        n.notificationDurations = std::move(durations);
        if (configure) configure(n);
        engine.GetScene().FinishBuilding(object);
        return n;
    }
    // The first frame runs Start, which schedules the series.
    LocalNotifications& Started(std::vector<int32_t> durations,
                                const std::function<void(LocalNotifications&)>& configure = {}) {
        LocalNotifications& n = Make(std::move(durations), configure);
        engine.RunFrames(1);
        return n;
    }
    // The service's live list by reference, so it also holds what a test pushed there by hand.
    const std::vector<LocalNotification>& Sent() const { return service->scheduled; }

    // Built in this order and destroyed in reverse: the clock and the service are in place before
    // the engine exists and go after it.
    engine::ScopedLogCapture log;
    engine::ScopedDevice<engine::SettableLocalClock> clock{kNow, 1h};
    engine::ScopedDevice<engine::RecordingLocalNotifications> service;
    engine::Engine engine;
};

// With 24, 48 and 72 the second reminder is due at 24 + 48 = 72 hours and the third at 48 + 72 =
// 120; a running total would put the third at 144. Only the middle one repeats, at its own
// duration of 48 hours.
TEST_F(Notifications, ThreeDurationsFireAfter24And72RepeatingEvery48And120Hours) {
    Started({24, 48, 72});
    ASSERT_EQ(Sent().size(), 3u);
    EXPECT_EQ(Sent()[0].fireTime, kNow + 24h);
    EXPECT_EQ(Sent()[1].fireTime, kNow + 72h);
    EXPECT_EQ(Sent()[2].fireTime, kNow + 120h);
    EXPECT_FALSE(Sent()[0].repeatInterval);
    EXPECT_EQ(Sent()[1].repeatInterval, std::optional<std::chrono::hours>(48h));
    EXPECT_FALSE(Sent()[2].repeatInterval);
    EXPECT_EQ(Sent()[1].title, "Title 1");
    EXPECT_EQ(Sent()[2].text, "Text 2");
}

TEST_F(Notifications, WithRepetitionOffNoneRepeats) {
    Started({24, 48, 72}, [](LocalNotifications& n) { n.repeatedNotifications = false; });
    ASSERT_EQ(Sent().size(), 3u);
    for (const auto& sent : Sent()) EXPECT_FALSE(sent.repeatInterval);
}

TEST_F(Notifications, ASingleDurationIsOneReminderThatNeverRepeats) {
    Started({24});
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].fireTime, kNow + 24h);
    EXPECT_FALSE(Sent()[0].repeatInterval);
}

// Two durations must leave two entries, not three. Clearing has to come before scheduling, or it
// would wipe the new series too.
TEST_F(Notifications, EveryStartClearsWhatWasThereAndSchedulesOnTheGamesChannel) {
    service->scheduled.push_back(Earlier());
    Started({24, 48});
    EXPECT_EQ(service->displayedCancels, 1);
    EXPECT_EQ(service->scheduledCancels, 1);
    ASSERT_EQ(service->channels.size(), 1u);
    const engine::NotificationChannel& channel = service->channels[0];
    EXPECT_EQ(channel.id, "notification_channel_id");
    EXPECT_EQ(channel.name, "Get back to the game!");
    EXPECT_EQ(channel.description, "Notification from Game");
    EXPECT_EQ(channel.importance, 3);
    EXPECT_FALSE(channel.canBypassDnd || channel.canShowBadge || channel.enableLights ||
                 channel.enableVibration);
    ASSERT_EQ(Sent().size(), 2u);
    for (const auto& sent : Sent()) {
        EXPECT_EQ(sent.channel, "notification_channel_id");
        EXPECT_EQ(sent.group, "notification_channel_id");
        EXPECT_EQ(sent.smallIcon, "icon_0");
        EXPECT_EQ(sent.largeIcon, "icon_1");
        EXPECT_EQ(sent.color.r, 0.0f);
        EXPECT_EQ(sent.color.g, 1.0f);
        EXPECT_EQ(sent.color.b, 0.0f);
        EXPECT_EQ(sent.color.a, 1.0f);
    }
}

// With no durations Start makes neither cancel call, so the one entry is still the old reminder.
TEST_F(Notifications, AnEmptyDurationListLeavesEarlierRemindersAlone) {
    service->scheduled.push_back(Earlier());
    Started({});
    EXPECT_EQ(service->displayedCancels, 0);
    EXPECT_EQ(service->scheduledCancels, 0);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].title, "from the last run");
}

// One zero spoils the whole list: the valid 24 and 72 are not scheduled either. The refusal comes
// before any cancelling, so a bad list does not cost the player the reminders already set.
TEST_F(Notifications, DurationsThatAreNoHoursAreRefusedAndEarlierRemindersStay) {
    service->scheduled.push_back(Earlier());
    Started({24, 0, 72});
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(service->scheduledCancels, 0);
    EXPECT_EQ(log.Sink().Texts(engine::LogLevel::Error).size(), 1u);
}

// Four reminders share two titles by wrapping round: index 2 takes title 0 and index 3 takes title
// 1. With no texts to wrap over, the series is still scheduled in full.
TEST_F(Notifications, InOrderTitlesAndTextsShorterThanTheSeriesAreReusedAndReported) {
    Started({1, 2, 3, 4}, [](LocalNotifications& n) {
        n.notificationTitles = {"A", "B"};
        n.notificationTexts = {};
    });
    ASSERT_EQ(Sent().size(), 4u);
    EXPECT_EQ(Sent()[2].title, "A");
    EXPECT_EQ(Sent()[3].title, "B");
    EXPECT_EQ(Sent()[0].text, "");
    EXPECT_FALSE(log.Sink().Texts(engine::LogLevel::Error).empty());
}

TEST_F(Notifications, ARandomDrawReachesEveryTitleAndTextTheLastOnesToo) {
    // Must be in place before Start draws; the fixed seed makes the run repeatable. In 40 even
    // draws from three, a given entry is missed with a chance of (2/3)^40, about one in eleven
    // million, so a missing last title points to a range that stops one short.
    engine::ScopedRandom random(7);
    Started(std::vector<int32_t>(40, 1), [](LocalNotifications& n) { n.randomTitles = n.randomText = true; });
    std::set<std::string> titles, texts;
    for (const auto& sent : Sent()) titles.insert(sent.title), texts.insert(sent.text);
    EXPECT_EQ(titles, (std::set<std::string>{"Title 0", "Title 1", "Title 2"}));
    EXPECT_EQ(texts, (std::set<std::string>{"Text 0", "Text 1", "Text 2"}));
}

// A fire time is a moment, counted from now whatever the zone: a player who flew from Paris to
// New York before this run is reminded 24 hours later all the same, at 03:00 New York time.
TEST_F(Notifications, FireTimesAreMomentsSoTheZoneMovesNothing) {
    clock->MoveToZone(-5h);
    Started({24});
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].fireTime, kNow + 24h);
    // 03:00 at -05:00 and 09:00 at +01:00 are both 08:00 UTC, the same moment as in the line
    // above.
    EXPECT_EQ(Sent()[0].fireTime, At("2026-12-25T03:00:00-05:00"));
}

TEST_F(Notifications, ThereIsOnlyEverOneAndItOutlivesSceneLoads) {
    LocalNotifications& first = Started({24});
    EXPECT_EQ(LocalNotifications::instance.Get(), &first);
    EXPECT_TRUE(first.GetObject().SurvivesLoads());
    // Held by Ref because the copy is destroyed during the next frame: the Ref then tests false,
    // where a plain reference would dangle.
    engine::Ref<LocalNotifications> copy(&Make({24}));
    engine.RunFrames(1);
    EXPECT_FALSE(copy) << "the copy removed itself";
    EXPECT_EQ(LocalNotifications::instance.Get(), &first);
    EXPECT_EQ(Sent().size(), 1u) << "the copy scheduled nothing";
    EXPECT_EQ(&LocalNotifications::Instance(), &first);
}

TEST_F(Notifications, AskedForWhileTheScenesOneIsSwitchedOffThatOneAnswers) {
    engine::Object& off = engine.GetScene().CreateObject("LocalNotificationsManager", nullptr, true);
    // Switched off before FinishBuilding, so Instance() must also find a component whose object is
    // inactive.
    off.SetActive(false);
    auto& laidOut = off.AddComponent<LocalNotifications>();
    engine.GetScene().FinishBuilding(off);
    const size_t objects = engine.GetScene().ObjectCount();
    EXPECT_EQ(&LocalNotifications::Instance(), &laidOut);
    EXPECT_EQ(engine.GetScene().ObjectCount(), objects) << "no second one made";
}

// Bound by name with its three arguments, as a scene's button or a named call would.
TEST_F(Notifications, OneReminderScheduledByNameFiresThatManyHoursFromNowOnTheGamesChannel) {
    LocalNotifications& n = Started({});
    const engine::ComponentType* type = n.Type();
    ASSERT_NE(type, nullptr);
    const nlohmann::json argument = {"Your bricks wait", "Come back and clear them", 5};
    type->BindMethod("ScheduleLocalNotification", argument, nullptr)(n);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].title, "Your bricks wait");
    EXPECT_EQ(Sent()[0].text, "Come back and clear them");
    EXPECT_EQ(Sent()[0].fireTime, kNow + 5h);
    EXPECT_EQ(Sent()[0].channel, "notification_channel_id");
    EXPECT_EQ(Sent()[0].smallIcon, "") << "every other field at its default";
    EXPECT_FALSE(Sent()[0].repeatInterval);
    // Binding itself throws when arguments are lacking, before the method is called on a
    // component.
    EXPECT_THROW(type->BindMethod("ScheduleLocalNotification", nlohmann::json{"only a title"}, nullptr),
                 engine::LoadError);
}

// Nothing is built first, so the instance of an earlier test must be gone by now.
TEST_F(Notifications, AskedForWithNoneAroundOneIsMadeThatOutlivesLoads) {
    LocalNotifications& made = LocalNotifications::Instance();
    EXPECT_EQ(made.GetObject().Name(), "LocalNotificationsManager");
    EXPECT_TRUE(made.GetObject().SurvivesLoads());
    EXPECT_TRUE(LocalNotifications::created);
}

}  // namespace
