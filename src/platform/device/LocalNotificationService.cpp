/*
 * Holds the desktop's reminder schedule in memory as three lists (channels, scheduled, displayed)
 * and mirrors them to one JSON file. Construction loads the file. Every later change edits a list
 * first and then has Write rebuild the whole document from all three, so the lists are the truth
 * and the file a copy. TakeDue moves reminders along by comparing fire times with the active
 * LocalClock, which also supplies the offsets for the readable times. With an empty path, reading
 * and writing return at once and the rest works the same.
 */
#include "platform/device/LocalNotificationService.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/RegularFile.h"
#include "platform/device/DataFolder.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Bound on stored times, in seconds: 10^11 s times 10^7 ticks per second is 10^18 ticks, well
// inside the int64_t limit of about 9.2 * 10^18, so MomentAt cannot overflow on a value that
// passed the check in FromJson.
constexpr int64_t kFarSeconds = 100'000'000'000;

// Fractions of a second are cut off towards zero, so a moment after 1970 reads back from the file
// up to a second earlier than it was set.
int64_t SecondsSinceEpoch(UtcMoment moment) {
    return std::chrono::duration_cast<std::chrono::seconds>(moment.time_since_epoch()).count();
}

UtcMoment MomentAt(int64_t seconds) {
    return UtcMoment(std::chrono::duration_cast<Ticks>(std::chrono::seconds(seconds)));
}

// "2026-12-25T21:00:00+01:00": the moment as the player's clock shows it, for people reading the file.
std::string LocalText(UtcMoment moment) {
    // The offset is asked for the reminder's own moment, not for now: a December reminder sent in
    // July shows winter time.
    const auto offset = LocalClock::Active().UtcOffsetAt(moment);
    // floor, not duration_cast, so that moments before 1970 still land on the right second and
    // day.
    const auto local = std::chrono::floor<std::chrono::seconds>(moment + offset);
    const auto day = std::chrono::floor<std::chrono::days>(local);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{local - day};
    // The sign is printed apart from the digits: an offset of -12600 s gives -210 minutes, written
    // as '-', 210 / 60 = 3 and 210 % 60 = 30, so "-03:30".
    const long minutes = static_cast<long>(offset.count() / 60);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02ld:%02ld:%02ld%c%02ld:%02ld", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), long(time.hours().count()),
                  long(time.minutes().count()), long(time.seconds().count()), minutes < 0 ? '-' : '+',
                  std::labs(minutes) / 60, std::labs(minutes) % 60);
    return text;
}

// FromJson reads the time back from fireUtcSeconds alone. fireLocal is for the reader, and editing
// it in the file changes nothing.
json ToJson(const LocalNotification& n) {
    json out = {{"title", n.title},
                {"text", n.text},
                {"smallIcon", n.smallIcon},
                {"largeIcon", n.largeIcon},
                {"color", {n.color.r, n.color.g, n.color.b, n.color.a}},
                {"group", n.group},
                {"channel", n.channel},
                {"fireUtcSeconds", SecondsSinceEpoch(n.fireTime)},
                {"fireLocal", LocalText(n.fireTime)}};
    if (n.repeatInterval) out["repeatHours"] = n.repeatInterval->count();
    return out;
}

// Title, text and fire time are required: at() throws when one is missing. The other fields fall
// back to defaults when absent, but a value of the wrong type still throws, and Read then drops
// the whole schedule.
LocalNotification FromJson(const json& in) {
    LocalNotification n;
    n.title = in.at("title").get<std::string>();
    n.text = in.at("text").get<std::string>();
    n.smallIcon = in.value("smallIcon", "");
    n.largeIcon = in.value("largeIcon", "");
    n.group = in.value("group", "");
    n.channel = in.value("channel", "");
    const int64_t fire = in.at("fireUtcSeconds").get<int64_t>();
    // Past the year 5000 either way the moment no longer fits the clock's ticks.
    if (fire < -kFarSeconds || fire > kFarSeconds) throw std::runtime_error("a fire time out of range");
    n.fireTime = MomentAt(fire);
    if (in.contains("repeatHours")) {
        const int64_t hours = in["repeatHours"].get<int64_t>();
        // A repeat outside this range is ignored and the reminder becomes a single one. The upper
        // limit keeps the interval within the clock's ticks, and the lower one keeps TakeDue from
        // dividing by zero.
        if (hours > 0 && hours < kFarSeconds / 3600) n.repeatInterval = std::chrono::hours(hours);
    }
    // Without exactly four entries the default white stays.
    if (in.contains("color") && in["color"].is_array() && in["color"].size() == 4) {
        n.color = {in["color"][0].get<float>(), in["color"][1].get<float>(), in["color"][2].get<float>(),
                   in["color"][3].get<float>()};
    }
    return n;
}

json ChannelJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", c.importance},
            {"canBypassDnd", c.canBypassDnd},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"vibrationPattern", c.vibrationPattern}};
}

// Every change is written through, so the schedule on disk is always the one the game made. Without
// a file it keeps the schedule for the run only.
class FileLocalNotifications : public LocalNotificationService {
public:
    explicit FileLocalNotifications(std::filesystem::path file) : file_(std::move(file)) { Read(); }

    void CancelAllDisplayed() override {
        displayed_.clear();
        Log::Info("notifications: displayed reminders cleared");
        Write();
    }
    void CancelAllScheduled() override {
        scheduled_.clear();
        Log::Info("notifications: schedule emptied");
        Write();
    }
    void RegisterChannel(const NotificationChannel& channel) override {
        // Registering an id again replaces the earlier channel, so an id registered here appears
        // once, at the end of the list.
        std::erase_if(channels_, [&](const json& c) { return c.value("id", "") == channel.id; });
        channels_.push_back(ChannelJson(channel));
        Write();
    }
    void Send(LocalNotification notification, const std::string& channelId) override {
        notification.channel = channelId;
        // Logged before the push, which moves the notification's strings away.
        Log::Info("notifications: \"" + notification.title + "\" at " + LocalText(notification.fireTime));
        scheduled_.push_back(std::move(notification));
        Write();
    }
    std::vector<LocalNotification> Scheduled() const override { return scheduled_; }

    // Splits the schedule into due and kept, preserving order. A reminder whose time equals now
    // counts as due.
    std::vector<LocalNotification> TakeDue() override {
        const UtcMoment now = LocalClock::Active().NowUtc();
        std::vector<LocalNotification> due;
        std::vector<LocalNotification> kept;
        for (LocalNotification& n : scheduled_) {
            if (n.fireTime > now) {
                kept.push_back(std::move(n));
                continue;
            }
            // Copied before the time is moved on, so the caller sees the moment that was missed.
            due.push_back(n);
            if (n.repeatInterval && n.repeatInterval->count() > 0) {
                const auto step = std::chrono::duration_cast<Ticks>(*n.repeatInterval);
                // Jumps past every missed repeat at once, so the caller gets one reminder however
                // many were missed. With a 24 h repeat due Monday 09:00 and now Wednesday 10:00,
                // 49 h / 24 h gives 2, plus 1 is 3 steps: Thursday 09:00. The plus 1 also puts the
                // next moment strictly after now when the division is exact.
                n.fireTime += step * ((now - n.fireTime) / step + 1);
                kept.push_back(std::move(n));
            }
        }
        // Needed even when nothing was due, because the loop has moved the kept entries out of the
        // old list.
        scheduled_ = std::move(kept);
        for (const LocalNotification& n : due) displayed_.push_back(n);
        if (!due.empty()) Write();
        return due;
    }

private:
    void Read() {
        if (file_.empty()) return;
        if (!UsableFile()) return;
        std::ifstream in(file_);
        if (!in) return;  // nothing scheduled yet
        // With exceptions off, a syntax error yields a discarded value, which the check below
        // turns into the same error path as bad contents.
        json document = json::parse(in, nullptr, false);
        try {
            if (document.is_discarded() || !document.is_object())
                throw std::runtime_error("not a JSON object");
            for (const json& c : document.value("channels", json::array())) channels_.push_back(c);
            for (const json& n : document.value("scheduled", json::array()))
                scheduled_.push_back(FromJson(n));
            for (const json& n : document.value("displayed", json::array()))
                displayed_.push_back(FromJson(n));
        } catch (const std::exception& e) {
            Log::Error("notifications: " + file_.string() + " is damaged (" + e.what() +
                       "); starting with no reminders");
            // All or nothing: entries read before the error are dropped too. The damaged file
            // itself stays as it is until the next change overwrites it.
            channels_.clear();
            scheduled_.clear();
            displayed_.clear();
        }
    }

    // A pipe or folder under the file's name would block a start or a save for ever: it is left
    // alone and the schedule kept in memory.
    bool UsableFile() const {
        std::error_code ignored;
        // A missing file is usable, since Write creates it.
        if (!std::filesystem::exists(file_, ignored)) return true;
        const std::string why = WhyNotARegularFile(file_);
        if (why.empty()) return true;
        Log::Error("notifications: cannot use " + file_.string() + ": " + why);
        return false;
    }

    void Write() const {
        // Checked again at each save, as what stands under the name may have changed since the
        // start.
        if (file_.empty() || !UsableFile()) return;
        json document = {{"channels", channels_}, {"scheduled", json::array()}, {"displayed", json::array()}};
        for (const auto& n : scheduled_) document["scheduled"].push_back(ToJson(n));
        for (const auto& n : displayed_) document["displayed"].push_back(ToJson(n));
        std::ofstream out(file_);
        out << document.dump(2) << "\n";
        if (!out) {
            Log::Error("notifications: cannot write " + file_.string());
            return;
        }
        ScheduleDataFolderSave();
    }

    std::filesystem::path file_;
    // Kept as JSON, so channels from the file are written back as they were read, unknown keys
    // included.
    std::vector<json> channels_;
    std::vector<LocalNotification> scheduled_;
    // Filled by TakeDue and by Read; it grows until CancelAllDisplayed empties it.
    std::vector<LocalNotification> displayed_;
};

}  // namespace

std::unique_ptr<LocalNotificationService> LocalNotificationService::MakeDesktop() {
    // The empty path is what turns the file off.
    return InFile({});
}

std::unique_ptr<LocalNotificationService> LocalNotificationService::InFile(std::filesystem::path file) {
    return std::make_unique<FileLocalNotifications>(std::move(file));
}

}  // namespace engine
