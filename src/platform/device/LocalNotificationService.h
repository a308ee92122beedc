#pragma once
// LocalNotificationService: the device's reminders, shown by the device at a set moment even while
// the game is closed. Fire times are moments in UTC, so a change of time zone or summer time never
// moves a reminder. The desktop has no such service: it keeps the schedule in a file in the data
// folder, and at the next start hands back the reminders whose moment has passed, for the game to
// show them itself.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/device/DeviceService.h"
#include "platform/device/LocalClock.h"

namespace engine {

// A channel groups reminders under a name the player sees in the device's settings.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // the platform's default level
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPattern;
};

struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    Color color{1, 1, 1, 1};
    std::string group;
    UtcMoment fireTime{};
    std::optional<std::chrono::hours> repeatInterval;  // repeats every this long once fired
    std::string channel;                               // set by Send
};

class LocalNotificationService : public DeviceService<LocalNotificationService> {
public:
    virtual void CancelAllDisplayed() = 0;
    virtual void CancelAllScheduled() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Schedules `notification` on the channel of that id.
    virtual void Send(LocalNotification notification, const std::string& channelId) = 0;
    // What is scheduled now, in the order it was sent.
    virtual std::vector<LocalNotification> Scheduled() const = 0;
    // The reminders whose moment came while the game was not running and that the device could not
    // show itself (none on a phone). Each is handed back once: a single one leaves the schedule, a
    // repeating one moves on to its next moment still to come. Only the latest three are handed
    // back, in the order they came due; the others are dropped, so a long absence shows a few.
    virtual std::vector<LocalNotification> TakeDue() = 0;

    // Until the app installs one with a file, the desktop one keeps the schedule for the run only
    // and logs every reminder it is given.
    static std::unique_ptr<LocalNotificationService> MakeDesktop();
    // The desktop one with the schedule in `file` (notifications.json in the data folder), read at
    // once and rewritten at every change. A file that is too big, too deep, holds too many entries or
    // an entry of the wrong shape, and a link under its name, is moved aside with one error line and
    // the schedule starts empty. Fire times before 1970 or past about the year 5000 are refused.
    static std::unique_ptr<LocalNotificationService> InFile(std::filesystem::path file);
};

// Keeps everything in memory and remembers the calls (tests).
class RecordingLocalNotifications : public LocalNotificationService {
public:
    void CancelAllDisplayed() override { ++displayedCancels; }
    void CancelAllScheduled() override {
        ++scheduledCancels;
        scheduled.clear();
    }
    void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
    void Send(LocalNotification notification, const std::string& channelId) override {
        notification.channel = channelId;
        scheduled.push_back(std::move(notification));
    }
    std::vector<LocalNotification> Scheduled() const override { return scheduled; }
    std::vector<LocalNotification> TakeDue() override { return {}; }

    int displayedCancels = 0;
    int scheduledCancels = 0;
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> scheduled;
};

}  // namespace engine
