/*
 * Checks a notification service whose schedule lives in a JSON file, with a scratch folder, a
 * clock set by hand and a captured log in place of the real ones. A test typically sends reminders
 * through one service, moves the clock, then opens another on the same file to see what a later
 * start would find. The rest feed it damaged, oversized or linked files and expect an error line
 * and a schedule the game can go on with.
 */
#include <gmock/gmock.h>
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
using ::testing::HasSubstr;

class NotificationFile : public ::testing::Test {
protected:
    // Every call makes a new service on the same path, so opening a second one stands for the next
    // start of the game.
    std::unique_ptr<LocalNotificationService> Open() { return LocalNotificationService::InFile(file); }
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
    // The clock starts at 08:00 UTC, which is 09:00 local time under the one-hour offset given
    // here.
    ScopedDevice<SettableLocalClock> clock{At("2026-12-24T09:00:00+01:00"), 1h};
    // The files beside the schedule whose names start with `prefix`.
    std::vector<std::filesystem::path> Beside(const std::string& prefix) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test.
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
        }
        return found;
    }
    // Opens the service on the file as it is and expects it set aside whole, with one error line
    // that names the file and `why`, and an empty schedule.
    void ExpectSetAside(const std::string& bytes, const std::string& why) {
        // The log gathers lines for the whole test, so the count from before is needed to tell
        // this opening's error from earlier ones.
        const size_t errorsBefore = log.Sink().Texts(LogLevel::Error).size();
        auto service = Open();
        EXPECT_TRUE(service->Scheduled().empty());
        const auto errors = log.Sink().Texts(LogLevel::Error);
        // Guards the calls to back() below. A failed ASSERT leaves only this helper, and the
        // calling test carries on.
        ASSERT_EQ(errors.size(), errorsBefore + 1) << why;
        EXPECT_THAT(errors.back(), HasSubstr(file.string() + " is damaged ("));
        EXPECT_THAT(errors.back(), HasSubstr(why));
        EXPECT_THAT(errors.back(), HasSubstr("; moved it to "));
        // The status is taken without following links, so a link left under this name would still
        // count as present, even one whose target is gone.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(file)));
        const auto aside = Beside("notifications.json.corrupt-");
        ASSERT_FALSE(aside.empty());
        // The name given to the moved file is not known here, so one matching copy among those set
        // aside is enough.
        bool kept = false;
        for (const auto& path : aside) kept = kept || testing::ReadBytes(path) == bytes;
        EXPECT_TRUE(kept) << "the file is kept as found";
    }

    // Must stay above the path below, which is built from it: members are initialised in the order
    // they are declared.
    testing::TempFolder folder;
    std::filesystem::path file = folder.Path() / "notifications.json";
};

TEST_F(NotificationFile, TheScheduleIsKeptInTheFileForTheNextStart) {
    {
        auto service = Open();
        service->Send(Reminder("Come back", At("2026-12-25T09:00:00+01:00"), 48h), "channel");
    }
    ASSERT_TRUE(std::filesystem::exists(file));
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
    // The service is a temporary that is gone at the end of this statement, so the reminder can
    // reach the next one only through the file.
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
    // By now the single reminder is past, and the repeating one has missed both the 25th and the
    // 27th at 10:00. It is still handed back once, and its next moment is the 29th at 10:00.
    clock->Set(At("2026-12-28T12:00:00Z"));
    auto service = Open();
    auto due = service->TakeDue();
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].title, "single");
    EXPECT_EQ(due[1].title, "repeating");
    auto left = Open()->Scheduled();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].title, "repeating");
    EXPECT_EQ(left[0].fireTime, At("2026-12-29T10:00:00Z")) << "its next moment still to come";
    EXPECT_EQ(left[1].title, "later");
    // The clock has not moved since, so an empty answer shows that the first taking was saved to
    // the file.
    EXPECT_TRUE(Open()->TakeDue().empty());
}

TEST_F(NotificationFile, AZoneChangeMovesNoReminder) {
    Open()->Send(Reminder("Come back", clock->NowUtc() + std::chrono::duration_cast<Ticks>(24h)), "c");
    clock->MoveToZone(-5h);
    // The zone moves six hours back but the reminder is tied to a UTC moment: after 23 hours and
    // 59 minutes it has one minute to go, and two minutes later it is one minute overdue.
    clock->Advance(24h - 1min);
    EXPECT_TRUE(Open()->TakeDue().empty()) << "still a minute to go, whatever the local clock says";
    clock->Advance(2min);
    EXPECT_EQ(Open()->TakeDue().size(), 1u);
}

TEST_F(NotificationFile, ADamagedFileIsReportedAndTheGameStartsWithNoReminders) {
    for (const char* text : {"not json", R"({"scheduled": [{"title": 3}]})",
                             R"({"scheduled": [{"title": "a", "text": "b", "fireUtcSeconds": 9e18}]})"}) {
        testing::WriteBytes(file, text);
        auto service = Open();
        EXPECT_TRUE(service->Scheduled().empty()) << text;
        EXPECT_TRUE(service->TakeDue().empty());
    }
    // One line for each of the three texts: asking the service for its schedule and its due
    // reminders adds no further errors.
    EXPECT_EQ(log.Sink().Texts(LogLevel::Error).size(), 3u);
}

// Each used to crash the start, stop reminders for good or cost a long wait: now the file is set
// aside with one line naming the place, and the game starts with no reminders.
TEST_F(NotificationFile, AFileOverALimitOrOfTheWrongShapeIsSetAside) {
    const std::string reminder = R"({"title": "a", "text": "b", "fireUtcSeconds": 1798185600})";
    std::string many = R"({"scheduled": [)";
    // Each entry is fine by itself and the whole text stays far below the size limit, so only the
    // number of entries can be the reason for refusal.
    for (int i = 0; i < 300; ++i) many += (i ? "," : "") + reminder;
    many += "]}";
    struct Case {
        std::string bytes;
        const char* why;
    };
    // Each text is meant to trip one limit. The nested brackets come to 200000 bytes, under the
    // 262144 allowed, so depth is what fails; the padded list is well-formed but holds 300 * 1024
    // = 307200 spaces, so size is what fails.
    const Case cases[] = {
        {std::string(100000, '[') + std::string(100000, ']'), "nested more than 6 deep"},
        {R"({"channels": ["notification_channel_id"]})", "at channels[0]: wants an object"},
        {R"({"channels": [{"id": 7}]})", "at channels[0].id: wants a text"},
        {R"({"scheduled": {"title": "a"}})", "at scheduled: wants a list"},
        {many, "at scheduled: holds 300 entries, more than the 64 it may"},
        {R"({"scheduled": [{"title": "a", "text": "b", "fireUtcSeconds": "soon"}]})",
         "at scheduled[0].fireUtcSeconds: wants a whole number"},
        {R"({"scheduled": [{"title": "a", "text": "b", "fireUtcSeconds": 99999999999999}]})",
         "at scheduled[0].fireUtcSeconds: wants a number from 0 to 100000000000"},
        {R"({"displayed": [{"title": "a", "text": "b", "fireUtcSeconds": 5, "repeatHours": 0}]})",
         "at displayed[0].repeatHours: wants a number from 1 to 8784"},
        {R"({"scheduled": [{"title": "a", "text": "b", "fireUtcSeconds": 5, "color": [1, 1, 1]}]})",
         "at scheduled[0].color: wants four numbers"},
        {"{\"scheduled\": [" + std::string(300 * 1024, ' ') + "]}", "more than the 262144 it may"},
    };
    for (const Case& c : cases) {
        testing::WriteBytes(file, c.bytes);
        ExpectSetAside(c.bytes, c.why);
        // Clears the copies set aside, so that the next case cannot be satisfied by a file left
        // over from this one.
        for (const auto& path : Beside("notifications.json.corrupt-")) std::filesystem::remove(path);
    }
}

// A link under the schedule's name (to the preferences file, say) is set aside, and what it points
// to is never read as reminders nor written over.
TEST_F(NotificationFile, ALinkIsSetAsideAndItsTargetIsUntouched) {
    const auto target = folder.Path() / "prefs.sqlite";
    // This is a readable schedule on purpose: if the link were followed, the service would find
    // nothing wrong and log no error.
    const std::string precious = R"({"scheduled": []})";
    testing::WriteBytes(target, precious);
    std::filesystem::create_symlink(target, file);
    auto service = Open();
    service->Send(Reminder("Come back", At("2026-12-25T09:00:00Z")), "c");
    EXPECT_EQ(testing::ReadBytes(target), precious);
    ASSERT_FALSE(log.Sink().Texts(LogLevel::Error).empty());
    EXPECT_THAT(log.Sink().Texts(LogLevel::Error)[0],
                HasSubstr("(it is a link to another file); moved it to"));
    // Sending has put a real file where the link was, which is why the target above kept its
    // bytes.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file)));
    EXPECT_EQ(Open()->Scheduled().size(), 1u);
}

// The schedule is written whole beside the file and renamed over it: no half-written file, and a
// link planted where the new file is made is replaced, not followed.
TEST_F(NotificationFile, TheFileIsWrittenCompactlyThroughAFreshFile) {
    const auto target = folder.Path() / "elsewhere";
    testing::WriteBytes(target, "untouched");
    // Occupies the name the new file is written under. Writing through this link would change the
    // target's text.
    std::filesystem::create_symlink(target, folder.Path() / "notifications.json.new");
    auto service = Open();
    service->Send(Reminder("Come back", At("2026-12-25T09:00:00Z")), "c");
    EXPECT_EQ(testing::ReadBytes(target), "untouched");
    // The rename takes the new file away from this name, so nothing may be left over under it.
    EXPECT_TRUE(Beside("notifications.json.new").empty());
    const std::string written = testing::ReadBytes(file);
    // A line break followed by a space is what indented JSON would contain.
    EXPECT_EQ(written.find("\n "), std::string::npos) << "no indentation: " << written;
    EXPECT_LT(written.size(), 400u);
}

TEST_F(NotificationFile, OnlyTheLatestFewOfManyDueRemindersAreHandedBack) {
    {
        auto service = Open();
        // The reminders are a minute apart, from 09:00 to 09:59, and 60 of them stay under the 64
        // entries a file may hold, so all are stored.
        for (int i = 0; i < 60; ++i) {
            service->Send(Reminder(("r" + std::to_string(i)).c_str(),
                                   At("2026-12-25T09:00:00Z") + std::chrono::duration_cast<Ticks>(i * 1min)),
                          "c");
        }
    }
    clock->Set(At("2027-01-28T12:00:00Z"));
    auto due = Open()->TakeDue();
    // The three latest come back with the oldest of them first: r57, r58, r59.
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].title, "r57");
    EXPECT_EQ(due[2].title, "r59");
    EXPECT_TRUE(Open()->Scheduled().empty()) << "the others are dropped, not kept for later";
}

// A schedule too big for the file's limit is kept for the run only: the file keeps its last
// readable schedule rather than one the next start would set aside.
TEST_F(NotificationFile, AScheduleTooBigToReadBackIsNotWritten) {
    auto service = Open();
    // The title is repeated in the text, so one reminder takes a little over 10000 bytes. About 26
    // fit into 262144 bytes, while all 60 would need over 600000, hence the loose bounds of 20 and
    // 60 at the end.
    const std::string longTitle(5000, 'x');
    for (int i = 0; i < 60; ++i) service->Send(Reminder(longTitle.c_str(), At("2026-12-25T09:00:00Z")), "c");
    EXPECT_EQ(service->Scheduled().size(), 60u);
    ASSERT_FALSE(log.Sink().Texts(LogLevel::Error).empty());
    EXPECT_THAT(log.Sink().Texts(LogLevel::Error).back(), HasSubstr("more than the 262144 a file may"));
    // Counted before reopening, because each send that did not fit may have logged its own error.
    const size_t errors = log.Sink().Texts(LogLevel::Error).size();
    const size_t kept = Open()->Scheduled().size();
    EXPECT_EQ(log.Sink().Texts(LogLevel::Error).size(), errors) << "the file reads back whole";
    EXPECT_GT(kept, 20u);
    EXPECT_LT(kept, 60u);
}

TEST_F(NotificationFile, AFireTimeFarOffIsRefused) {
    auto service = Open();
    // One moment lies at the far end of the range and the other a day before the epoch. Each is
    // refused with its own error line, in the order sent, and neither enters the schedule.
    service->Send(Reminder("far", UtcMoment::max()), "c");
    service->Send(Reminder("before 1970", UtcMoment(-24h)), "c");
    EXPECT_TRUE(service->Scheduled().empty());
    EXPECT_EQ(log.Sink().Texts(LogLevel::Error).size(), 2u);
    EXPECT_THAT(log.Sink().Texts(LogLevel::Error)[0], HasSubstr("\"far\" is set too far from now"));
}

}  // namespace
}  // namespace engine
