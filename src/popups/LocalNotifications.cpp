/*
 * Sends a series of return reminders to the device's notification service when the run's one
 * component starts. CheckAuthored drops bad durations, Awake settles which copy is the one, and
 * Start clears old reminders, registers the channel and sends the series, in that order. The
 * static `created` and `instance` are shared by all copies: a later copy removes itself, and only
 * the holder of `instance` schedules from Start or resets the two in OnDestroy.
 * ScheduleLocalNotification sends a single reminder outside the series.
 */
#include "popups/LocalNotifications.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/device/LocalNotificationService.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace {

// A reminder comes back within a year: longer waits are mistakes, and far ones would not fit the clock.
constexpr int32_t kLongestHours = 366 * 24;

// Both bounds are included: 1 and 8784 pass, 0 and 8785 do not. CheckAuthored and Start share this
// test, so they cannot disagree.
bool IsDuration(int32_t hours) {
    return hours >= 1 && hours <= kLongestHours;
}

// Counts from UTC, so a change of time zone does not move the reminder. The saturating helpers
// hold a very long wait at the limit where plain arithmetic would overflow.
engine::UtcMoment HoursFromNow(int64_t hours) {
    return engine::SaturatingLater(engine::LocalClock::Active().NowUtc(),
                                   engine::SaturatingTicks(std::chrono::hours(hours)));
}

}  // namespace

void LocalNotifications::Describe(engine::ComponentDescriptor<LocalNotifications>& d) {
    d.Field("notificationTitles", &LocalNotifications::notificationTitles)
        .Field("notificationTexts", &LocalNotifications::notificationTexts)
        .Field("randomTitles", &LocalNotifications::randomTitles)
        .Field("randomText", &LocalNotifications::randomText)
        .Field("notificationDurations", &LocalNotifications::notificationDurations)
        .Field("repeatedNotifications", &LocalNotifications::repeatedNotifications)
        .Check(&LocalNotifications::CheckAuthored);
    d.Method("ScheduleNotification", &LocalNotifications::ScheduleNotification)
        .Method("ScheduleLocalNotification", &LocalNotifications::ScheduleLocalNotification);
}

// Tries the live instance, then the scene's objects, and creates one last. The lookup itself does
// not set `instance`; Awake does that.
LocalNotifications& LocalNotifications::Instance() {
    if (instance) return *instance;
    engine::Scene& scene = engine::Engine::Current()->GetScene();
    for (engine::Object* root : scene.Roots()) {
        if (auto* found = root->GetComponentInChildren<LocalNotifications>(true)) return *found;
    }
    engine::Object& object = scene.CreateObject("LocalNotificationsManager");
    auto& made = object.AddComponent<LocalNotifications>();
    object.SetSurvivesLoads(true);
    return made;
}

void LocalNotifications::CheckAuthored(engine::AuthoredCheck& check) {
    // Runs backwards so that erasing an entry moves only those already checked, and each message
    // names the authored position. With {0, 24, 9000}, index 2 goes, 24 stays, then index 0 goes,
    // leaving {24}. Titles and texts are not erased along with it, so the remaining durations pair
    // with them from the front.
    for (size_t i = notificationDurations.size(); i-- > 0;) {
        if (IsDuration(notificationDurations[i])) continue;
        check.Refuse("notificationDurations[" + std::to_string(i) + "]",
                     std::to_string(notificationDurations[i]) + " hours is not from 1 to " +
                         std::to_string(kLongestHours) + " (a year); it is left out of the series");
        notificationDurations.erase(notificationDurations.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void LocalNotifications::Awake() {
    if (created) {
        // The copy leaves before touching `instance`, which goes on pointing to the first
        // component.
        GetScene().Destroy(GetObject());
        return;
    }
    created = true;
    instance = this;
    if (GetTransform().Parent() == nullptr) {
        GetObject().SetSurvivesLoads(true);
    } else {
        engine::Log::Error("notifications: " + GetObject().Path() +
                           " is not a root object, so it goes with its scene");
    }
}

void LocalNotifications::OnDestroy() {
    // A copy that removed itself also ends up here; without this test it would clear the statics
    // that belong to the live component.
    if (instance.Get() != this) return;
    // Only at the end of the run (or of a test): the next run starts afresh.
    created = false;
    instance = nullptr;
}

void LocalNotifications::Start() {
    if (instance.Get() != this || notificationDurations.empty()) return;
    for (int32_t hours : notificationDurations) {
        // The list is a public field and can change after load, so it is tested again. The whole
        // list is tested before anything is cancelled, so one bad entry cannot wipe the earlier
        // reminders.
        if (!IsDuration(hours)) {
            engine::Log::Error(
                "notifications: " + GetObject().Path() +
                ": notificationDurations must be whole hours from 1 to a year; earlier reminders stay");
            return;
        }
    }
    engine::LocalNotificationService& service = engine::LocalNotificationService::Active();
    // Cancelling must come before scheduling, or it would remove the new series too. The channel
    // is registered before the first Send that names it.
    service.CancelAllDisplayed();
    service.CancelAllScheduled();
    InitializeGameChannel();
    ScheduleNotification();
}

void LocalNotifications::InitializeGameChannel() {
    engine::NotificationChannel channel;
    channel.id = LOCAL_NOTIFICATION_CHANNEL_ID;
    channel.name = LOCAL_NOTIFICATION_CHANNEL_TITLE;
    channel.description = LOCAL_NOTIFICATION_CHANNEL_DESCRIPTION;
    channel.importance = 3;
    engine::LocalNotificationService::Active().RegisterChannel(channel);
}

// The empty test comes first because both a draw and the modulo below need at least one entry. In
// order, a short list wraps round: with 2 titles, reminder 2 is reported and takes entry 2 % 2 =
// 0. A random draw ignores `i`, so a short list is not reported then.
std::string LocalNotifications::Pick(const std::vector<std::string>& list, bool random, size_t i,
                                     const char* what) const {
    if (list.empty()) {
        engine::Log::Error(std::string("notifications: no ") + what + " authored; the reminder goes without");
        return {};
    }
    // Every entry can be drawn, the last one too.
    if (random) return list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
    if (i >= list.size()) {
        engine::Log::Error(std::string("notifications: fewer ") + what + " than durations; reminder " +
                           std::to_string(i) + " reuses one");
    }
    return list[i % list.size()];
}

// The loop is bounded by the member count, which is not reset here, so a call after a finished
// series adds nothing. Durations {24, 48, 72} fire 24, 24 + 48 = 72 and 48 + 72 = 120 hours from
// now.
void LocalNotifications::ScheduleNotification() {
    const auto n = static_cast<int32_t>(notificationDurations.size());
    for (size_t i = 0; scheduledNotifications < n; ++i) {
        ++scheduledNotifications;
        engine::LocalNotification record;
        record.title = Pick(notificationTitles, randomTitles, i, "titles");
        record.text = Pick(notificationTexts, randomText, i, "texts");
        record.smallIcon = "icon_0";
        record.largeIcon = "icon_1";
        record.color = {0, 1, 0, 1};
        record.group = LOCAL_NOTIFICATION_CHANNEL_ID;
        // Each reminder waits its own and the previous duration after now.
        const int64_t hours = i == 0 ? notificationDurations[0]
                                     : int64_t{notificationDurations[i - 1]} + notificationDurations[i];
        record.fireTime = HoursFromNow(hours);
        // The second-to-last of the series repeats, every its own duration.
        if (scheduledNotifications == n - 1 && repeatedNotifications) {
            // The count was already raised, so it equals i + 1 here. With {24, 48, 72} the match
            // is at i = 1, which repeats every 48 hours; a series of one never matches and does
            // not repeat.
            record.repeatInterval = std::chrono::hours(notificationDurations[i]);
        }
        engine::LocalNotificationService::Active().Send(std::move(record), LOCAL_NOTIFICATION_CHANNEL_ID);
    }
}

// Leaves scheduledNotifications alone, so it neither uses up nor extends the series. Icons, colour
// and group keep the record's defaults.
void LocalNotifications::ScheduleLocalNotification(std::string title, std::string message, int hours) {
    engine::LocalNotification record;
    record.title = std::move(title);
    record.text = std::move(message);
    record.fireTime = HoursFromNow(hours);
    engine::LocalNotificationService::Active().Send(std::move(record), LOCAL_NOTIFICATION_CHANNEL_ID);
}
