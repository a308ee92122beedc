#pragma once
// LocalNotifications: at every start of the app, clears the earlier reminders and schedules a
// fresh series that invites the player back after set numbers of hours. There is one for the whole
// run: it survives scene loads, and a copy made by a later scene load removes itself. The titles,
// texts and delays are authored on the component.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class AuthoredCheck;
}

class LocalNotifications : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<LocalNotifications>& d);

    static constexpr const char* LOCAL_NOTIFICATION_CHANNEL_ID = "notification_channel_id";
    static constexpr const char* LOCAL_NOTIFICATION_CHANNEL_TITLE = "Get back to the game!";
    static constexpr const char* LOCAL_NOTIFICATION_CHANNEL_DESCRIPTION = "Notification from Game";

    static inline bool created = false;
    static inline engine::Ref<LocalNotifications> instance;

    std::vector<std::string> notificationTitles;
    std::vector<std::string> notificationTexts;
    bool randomTitles = false;
    bool randomText = false;
    std::vector<int32_t> notificationDurations;  // hours, one per notification of the series
    bool repeatedNotifications = true;
    int32_t scheduledNotifications = 0;

    // The one of this run: the live one, else one laid out in the scene (even on an object switched
    // off), else one made on an object that survives loads.
    static LocalNotifications& Instance();

    // At load: a duration outside 1 hour to a year (8784 hours) is refused and left out of the series.
    void CheckAuthored(engine::AuthoredCheck& check);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitializeGameChannel();
    void ScheduleNotification();
    // One reminder with that title and text, `hours` from now, on the game's channel.
    void ScheduleLocalNotification(std::string title, std::string message, int hours);

private:
    // Entry `i` of `list`, or a drawn one; a list shorter than the series is reported and reused.
    std::string Pick(const std::vector<std::string>& list, bool random, size_t i, const char* what) const;
};
