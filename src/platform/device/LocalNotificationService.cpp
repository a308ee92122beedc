/*
 * Keeps the reminder schedule in memory and mirrors it to one JSON file. Construction reads the
 * file; each later change edits the schedule and then writes it out whole. Two conditions keep it
 * in memory only: an empty path, or a file found unusable at the start. Entries are held to the
 * same count, time and repeat limits that the file reader enforces, because one entry outside them
 * would make the next start refuse the whole file. Taking due reminders moves them from the
 * scheduled list to the displayed one and sets repeating ones forward.
 */
#include "platform/device/LocalNotificationService.h"

#include <algorithm>

#include "platform/device/DataFolder.h"
#include "platform/device/NotificationFile.h"
#include "platform/device/SideFile.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

using Limits = NotificationFileLimits;

// Every change is written through, so the schedule on disk is always the one the game made. Without
// a file it keeps the schedule for the run only.
class FileLocalNotifications : public LocalNotificationService {
public:
    // The other members already have their defaults when Read runs, so Read only changes what the
    // file calls for.
    explicit FileLocalNotifications(std::filesystem::path file) : file_(std::move(file)) { Read(); }

    void CancelAllDisplayed() override {
        schedule_.displayed.clear();
        Log::Info("notifications: displayed reminders cleared");
        Write();
    }
    void CancelAllScheduled() override {
        schedule_.scheduled.clear();
        Log::Info("notifications: schedule emptied");
        Write();
    }
    void RegisterChannel(const NotificationChannel& channel) override {
        // Removed before the count is checked, so registering a known id again replaces it even
        // when the list is full. A new id on a full list changes nothing and writes nothing.
        std::erase_if(schedule_.channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
        if (schedule_.channels.size() >= Limits::kEntries) {
            Log::Error("notifications: too many channels; \"" + channel.id + "\" is not registered");
            return;
        }
        schedule_.channels.push_back(channel);
        Write();
    }
    void Send(LocalNotification notification, const std::string& channelId) override {
        if (!FireTimeInRange(notification.fireTime)) {
            Log::Error("notifications: \"" + notification.title +
                       "\" is set too far from now (before 1970 or past the year 5000); it is not scheduled");
            return;
        }
        if (schedule_.scheduled.size() >= Limits::kEntries) {
            Log::Error("notifications: " + std::to_string(Limits::kEntries) +
                       " reminders are scheduled already; \"" + notification.title + "\" is not");
            return;
        }
        // The bad interval is dropped but the reminder is kept. An interval of at least one hour
        // also matters to TakeDue, which divides by it.
        if (notification.repeatInterval &&
            (notification.repeatInterval->count() < 1 ||
             notification.repeatInterval->count() > Limits::kLongestRepeatHours)) {
            Log::Error("notifications: \"" + notification.title + "\" repeats every " +
                       std::to_string(notification.repeatInterval->count()) + " hours; it is sent once");
            notification.repeatInterval.reset();
        }
        notification.channel = channelId;
        // Logged before the move below, which may leave the title empty.
        Log::Info("notifications: \"" + notification.title + "\" at " + LocalTimeText(notification.fireTime));
        schedule_.scheduled.push_back(std::move(notification));
        Write();
    }
    std::vector<LocalNotification> Scheduled() const override { return schedule_.scheduled; }

    std::vector<LocalNotification> TakeDue() override {
        // Read once, so all reminders are measured against the same moment; one set for exactly
        // now is due.
        const UtcMoment now = LocalClock::Active().NowUtc();
        std::vector<LocalNotification> due;
        std::vector<LocalNotification> kept;
        for (LocalNotification& n : schedule_.scheduled) {
            if (n.fireTime > now) {
                kept.push_back(std::move(n));
                continue;
            }
            // Copied before the fire time changes, so the caller gets the moment that was missed,
            // not the next one.
            due.push_back(n);
            if (n.repeatInterval) {
                const Ticks step = SaturatingTicks(*n.repeatInterval);
                // Skips all missed rounds in one step and lands strictly after now. With a 24-hour
                // repeat due 60 hours ago, 60 / 24 gives 2, plus 1 is 3 steps, so it next fires in
                // 12 hours.
                n.fireTime = SaturatingLater(n.fireTime, step * ((now - n.fireTime) / step + 1));
                // A repeat whose next moment passes the far limit ends here, as the file could not
                // be read back with it.
                if (FireTimeInRange(n.fireTime)) kept.push_back(std::move(n));
            }
        }
        schedule_.scheduled = std::move(kept);
        // With nothing due, every reminder went into `kept` unchanged and in order, so there is
        // nothing to write.
        if (due.empty()) return due;
        // A long absence must not greet the player with a wall of toasts: the latest few show.
        std::stable_sort(due.begin(), due.end(), [](const LocalNotification& a, const LocalNotification& b) {
            return a.fireTime < b.fireTime;
        });
        if (due.size() > kMostDueShown) {
            Log::Info("notifications: " + std::to_string(due.size()) +
                      " reminders came due while away; the last " + std::to_string(kMostDueShown) +
                      " are shown");
            // With five due, the first two go. They are not recorded as displayed either, though a
            // repeating one among them keeps its next round in the schedule.
            due.erase(due.begin(), due.end() - static_cast<std::ptrdiff_t>(kMostDueShown));
        }
        for (const LocalNotification& n : due) schedule_.displayed.push_back(n);
        // The oldest displayed entries make room, keeping the list within the count the reader
        // accepts.
        if (schedule_.displayed.size() > Limits::kEntries) {
            schedule_.displayed.erase(
                schedule_.displayed.begin(),
                schedule_.displayed.end() - static_cast<std::ptrdiff_t>(Limits::kEntries));
        }
        Write();
        return due;
    }

private:
    void Read() {
        if (file_.empty()) return;
        const SideFileRead read = ReadSideFile(file_, Limits::kBytes);
        switch (read.outcome) {
            case SideFileRead::Outcome::Absent:
                // The file stays usable, so the first change creates it.
                return;  // nothing scheduled yet
            case SideFileRead::Outcome::Unusable:
                // A pipe or folder under the file's name would block a start or a save for ever: it
                // is left alone and the schedule kept in memory.
                usable_ = false;
                Log::Error("notifications: cannot use " + file_.string() + ": " + read.why);
                return;
            case SideFileRead::Outcome::Refused:
                // Here the file has already been dealt with and `asidePath` tells where it went;
                // for a parse error below, this code has to move it itself.
                SetAsideReported(read.why, read.asidePath);
                return;
            case SideFileRead::Outcome::Read:
                break;
        }
        try {
            // Assigned only once the whole text has been accepted, so a fault halfway leaves no
            // partial schedule.
            schedule_ = ReadNotificationFile(read.text);
        } catch (const NotificationFileError& e) {
            // The place is empty for a fault of the text as a whole, such as text that is not
            // JSON, and the "at" part is then left out.
            SetAsideReported((e.Place().empty() ? std::string() : "at " + e.Place() + ": ") + e.what(),
                             SetAside(file_));
        }
    }

    void SetAsideReported(const std::string& why, const std::filesystem::path& aside) {
        schedule_ = {};
        if (aside.empty()) {
            // The damaged file still lies under its name, so writing is switched off to keep it
            // from being overwritten. After a successful move the name is free and writing goes
            // on.
            usable_ = false;
            Log::Error("notifications: " + file_.string() + " is damaged (" + why +
                       ") and cannot be moved aside; starting with no reminders, kept for this run only");
            return;
        }
        Log::Error("notifications: " + file_.string() + " is damaged (" + why + "); moved it to " +
                   aside.string() + " and started with no reminders");
        ScheduleDataFolderSave();
    }

    // A failure is only logged: the schedule in memory stands, and the next change tries again
    // with the full contents.
    void Write() const {
        if (file_.empty() || !usable_) return;
        const std::string text = WriteNotificationFile(schedule_);
        // Never a file the next start would refuse: the schedule is then kept for this run only.
        if (text.size() > Limits::kBytes) {
            Log::Error("notifications: the schedule would take " + std::to_string(text.size()) +
                       " bytes, more than the " + std::to_string(Limits::kBytes) + " a file may; " +
                       file_.string() + " is left as it was");
            return;
        }
        // An empty string means the write succeeded; otherwise it holds the reason.
        if (std::string why = WriteSideFile(file_, text); !why.empty()) {
            Log::Error("notifications: " + why);
            return;
        }
        ScheduleDataFolderSave();
    }

    static constexpr size_t kMostDueShown = 3;

    std::filesystem::path file_;
    // Cleared only while reading at the start and never set again, so it holds for the life of the
    // object.
    bool usable_ = true;
    NotificationSchedule schedule_;
};

}  // namespace

std::unique_ptr<LocalNotificationService> LocalNotificationService::MakeDesktop() {
    // The empty path selects the form that neither reads nor writes a file.
    return InFile({});
}

std::unique_ptr<LocalNotificationService> LocalNotificationService::InFile(std::filesystem::path file) {
    return std::make_unique<FileLocalNotifications>(std::move(file));
}

}  // namespace engine
