#pragma once
// NotificationFile: the desktop's reminder schedule as text (notifications.json in the data
// folder). Reading trusts nothing: the nesting, the number of entries and every entry's fields are
// checked, and the first thing wrong is named by its place ("scheduled[3].fireUtcSeconds"). Writing
// is compact and stays inside the limits reading applies.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/device/LocalNotificationService.h"

namespace engine {

struct NotificationSchedule {
    std::vector<NotificationChannel> channels;
    std::vector<LocalNotification> scheduled;
    std::vector<LocalNotification> displayed;
};

struct NotificationFileLimits {
    static constexpr std::uintmax_t kBytes = 256 * 1024;
    static constexpr int kDepth = 6;        // the file, a list, an entry, its colour or vibration pattern
    static constexpr size_t kEntries = 64;  // per list
    // Fire times from 1970 on, up to about the year 5000: past that a moment no longer fits the
    // clock's ticks once a zone or a repeat is added.
    static constexpr int64_t kFarSeconds = 100'000'000'000;
    static constexpr int64_t kLongestRepeatHours = 366 * 24;
};

// What is wrong with a file and where: `place` is empty for the whole file.
class NotificationFileError : public std::runtime_error {
public:
    NotificationFileError(std::string place, const std::string& what)
        : std::runtime_error(what), place_(std::move(place)) {}
    const std::string& Place() const { return place_; }

private:
    std::string place_;
};

// Throws NotificationFileError on anything but a schedule as WriteNotificationFile makes one.
NotificationSchedule ReadNotificationFile(const std::string& text);
std::string WriteNotificationFile(const NotificationSchedule& schedule);

// Whether a fire time may be kept: from 1970 to about the year 5000.
bool FireTimeInRange(UtcMoment moment);

// "2026-12-25T21:00:00+01:00": the moment as the player's clock shows it, for people reading the
// file and the log.
std::string LocalTimeText(UtcMoment moment);

}  // namespace engine
