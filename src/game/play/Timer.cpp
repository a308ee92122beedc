/*
 * Adds up game time while a switch is on and writes the total as minutes and seconds to two
 * optional texts.
 */
#include "game/play/Timer.h"

#include <cmath>
#include <cstdio>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace _0_Quarrion::Scripts {
void Timer::Describe(engine::ComponentDescriptor<Timer>& d) {
    d.Field("totalTime", &Timer::totalTime)
        .Field("startTimer", &Timer::startTimer)
        .Field("timerText", &Timer::timerText)
        .Field("panelTimerText", &Timer::panelTimerText);
}

void Timer::Awake() {
    // The first timer keeps the instance; the early return stops a duplicate from replacing it
    // while being destroyed.
    if (instance && instance.Get() != this) {
        GetScene().Destroy(GetObject());
        return;
    }
    instance = this;
}

void Timer::Update() {
    if (!startTimer) return;
    totalTime += engine::Time::DeltaTime();
    const std::string shown = Format(totalTime);
    if (timerText) timerText->text = shown;
    if (panelTimerText) panelTimerText->text = shown;
}

std::string Timer::Format(float seconds) {
    // Both parts are floored, so seconds never show as 60: 125.7 gives 2 and 5, shown as "02:05".
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes, rest);
    return buffer;
}

}  // namespace _0_Quarrion::Scripts
