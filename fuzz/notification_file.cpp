// Fuzzes the reminder schedule (notifications.json in the data folder): any bytes there are read as
// the schedule or set aside with one error line, never crash, hang or hand back more than a few due
// reminders; what the game then writes reads back whole.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "platform/device/LocalClock.h"
#include "platform/device/LocalNotificationService.h"
#include "platform/log/Log.h"
#include "platform/log/MemorySink.h"

namespace {

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

engine::MemorySink& Errors() {
    static const std::shared_ptr<engine::MemorySink> sink = [] {
        auto made = std::make_shared<engine::MemorySink>();
        engine::Log::AddSink(made);
        return made;
    }();
    return *sink;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::ClearScratch();
    Errors().Clear();
    const auto file = fuzz::WriteScratch("notifications.json", data, size);
    // 2026-12-24 09:00 UTC, an hour ahead of UTC: reminders of the past come due, later ones stay.
    engine::ScopedDevice<engine::SettableLocalClock> clock{
        engine::UtcMoment(std::chrono::seconds(1'798'102'800)), std::chrono::hours(1)};
    {
        auto service = engine::LocalNotificationService::InFile(file);
        const size_t scheduled = service->Scheduled().size();
        Require(scheduled <= 256);
        Require(service->TakeDue().size() <= 3);
        engine::LocalNotification reminder;
        reminder.title = "Get back to the game!";
        reminder.fireTime = clock->NowUtc() + std::chrono::hours(24);
        reminder.repeatInterval = std::chrono::hours(48);
        service->Send(reminder, "notification_channel_id");
        engine::NotificationChannel channel;
        channel.id = "notification_channel_id";
        channel.name = "Get back to the game!";
        service->RegisterChannel(channel);
    }
    for (const std::string& line : Errors().Texts(engine::LogLevel::Error)) {
        if (line.find("bytes, more than the") != std::string::npos) return 0;  // kept for the run only
    }
    // What the game wrote is a schedule it reads back without setting anything aside.
    Errors().Clear();
    auto again = engine::LocalNotificationService::InFile(file);
    Require(Errors().Texts(engine::LogLevel::Error).empty());
    bool sent = false;
    for (const engine::LocalNotification& n : again->Scheduled())
        sent = sent || n.title == "Get back to the game!";
    Require(sent || again->Scheduled().size() == 64);
    return 0;
}
