/*
 * Checks that scheduled notifications are kept in a file and outlast the service that wrote them.
 * A test sends reminders through one service, moves the fixture's settable clock, and opens
 * another service on the same path, which plays the part of the next game start. That service then
 * shows what was saved through Scheduled and what has come due through TakeDue.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/device/LocalClock.h"
#include "platform/device/LocalNotificationService.h"
#include "platform/device/MomentText.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/prefs/TempFolder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

using testing::At;

class NotificationFile : public ::testing::Test {
protected:
    // Each call builds a new service, so what it knows of earlier reminders can only come from the
    // file.
    std::unique_ptr<LocalNotificationService> Open() { return LocalNotificationService::InFile(file); }
    // Without a repeat interval the optional stays empty and the reminder fires once.
    static LocalNotification Reminder(const char* title, UtcMoment at,
                                      std::optional<std::chrono::hours> repeat = {}) {
        LocalNotification n;
        n.title = title;
        n.text = std::string(title) + " text";
        n.fireTime = at;
        n.repeatInterval = repeat;
        return n;
    }

    ScopedLogCapture log;
    ScopedDevice<SettableLocalClock> clock{At("2026-12-24T09:00:00+01:00"), 1h};
    testing::TempFolder folder;
    // Built from folder, so it must stay declared after it.
    std::filesystem::path file = folder.Path() / "notifications.json";
};

TEST_F(NotificationFile, TheScheduleIsKeptInTheFileForTheNextStart) {
    {
        auto service = Open();
        service->Send(Reminder("Come back", At("2026-12-25T09:00:00+01:00"), 48h), "channel");
    }
    ASSERT_TRUE(std::filesystem::exists(file));
    // The moment is 08:00 UTC; it is written as 09:00 because the clock's zone is one hour ahead.
    EXPECT_NE(testing::ReadBytes(file).find("2026-12-25T09:00:00+01:00"), std::string::npos)
        << "the file shows the player's local time";
    auto again = Open();
    auto scheduled = again->Scheduled();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0].title, "Come back");
    EXPECT_EQ(scheduled[0].channel, "channel");
    EXPECT_EQ(scheduled[0].fireTime, At("2026-12-25T09:00:00+01:00"));
    EXPECT_EQ(scheduled[0].repeatInterval, std::optional<std::chrono::hours>(48h));
}

TEST_F(NotificationFile, CancellingEmptiesTheFile) {
    // The temporary service is gone at the end of this statement, so the next one starts from the
    // saved file.
    Open()->Send(Reminder("Come back", At("2026-12-25T09:00:00Z")), "channel");
    auto service = Open();
    service->CancelAllScheduled();
    EXPECT_TRUE(Open()->Scheduled().empty());
}

TEST_F(NotificationFile, AtTheNextStartWhatCameDueIsHandedBackOnce) {
    {
        auto service = Open();
        service->Send(Reminder("single", At("2026-12-25T09:00:00Z")), "c");
        service->Send(Reminder("repeating", At("2026-12-25T10:00:00Z"), 48h), "c");
        service->Send(Reminder("later", At("2027-01-10T09:00:00Z")), "c");
    }
    // By now the repeating reminder has passed two of its moments, December 25 and 27 at 10:00,
    // yet it is handed back as one entry.
    clock->Set(At("2026-12-28T12:00:00Z"));
    auto service = Open();
    auto due = service->TakeDue();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].title, "single");
    EXPECT_EQ(due[1].title, "repeating");
    // Read through a fresh service, to show that TakeDue also saved the schedule: the single one
    // is gone and the repeating one has moved on by 48h steps to December 29.
    auto left = Open()->Scheduled();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].title, "repeating");
    EXPECT_EQ(left[0].fireTime, At("2026-12-29T10:00:00Z")) << "its next moment still to come";
    EXPECT_EQ(left[1].title, "later");
    EXPECT_TRUE(Open()->TakeDue().empty());
}

TEST_F(NotificationFile, AZoneChangeMovesNoReminder) {
    Open()->Send(Reminder("Come back", clock->NowUtc() + std::chrono::duration_cast<Ticks>(24h)), "c");
    // Going from +1h to -5h sets the local time back six hours. A reminder kept by local time
    // would come six hours late; this one keeps its UTC moment.
    clock->MoveToZone(-5h);
    clock->Advance(24h - 1min);
    EXPECT_TRUE(Open()->TakeDue().empty()) << "still a minute to go, whatever the local clock says";
    // One minute short plus two minutes puts the clock one minute past the fire time.
    clock->Advance(2min);
    EXPECT_EQ(Open()->TakeDue().size(), 1u);
}

TEST_F(NotificationFile, ADamagedFileIsReportedAndTheGameStartsWithNoReminders) {
    // The three texts fail at different stages: no JSON at all, a title of the wrong type, and a
    // time far too large for a date.
    for (const char* text : {"not json", R"({"scheduled": [{"title": 3}]})",
                             R"({"scheduled": [{"title": "a", "text": "b", "fireUtcSeconds": 9e18}]})"}) {
        testing::WriteBytes(file, text);
        auto service = Open();
        EXPECT_TRUE(service->Scheduled().empty()) << text;
        EXPECT_TRUE(service->TakeDue().empty());
    }
    // One error for each damaged file, though both Scheduled and TakeDue were asked.
    EXPECT_EQ(log.Sink().Texts(LogLevel::Error).size(), 3u);
}

}  // namespace
}  // namespace engine
