/*
 * Averages the frame rate over an interval and writes it to the Text on the same object. Awake
 * also sets the engine's target to 60 frames per second, so the label does more than watch.
 */
#include "shell/FPSHUD.h"

#include <cstdio>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

namespace {

constexpr float kSlow = 30;
const engine::Color kWhite{1, 1, 1, 1};
const engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};

}  // namespace

void FPSHUD::Describe(engine::ComponentDescriptor<FPSHUD>& d) {
    d.Field("updateInterval", &FPSHUD::updateInterval);
}

std::string FPSHUD::Format(float framesPerSecond) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f FPS", framesPerSecond);
    return text;
}

void FPSHUD::Awake() {
    engine::Time::SetTargetFrameRate(60);
}

void FPSHUD::Start() {
    if (!GetObject().GetComponent<engine::Text>()) {
        engine::Log::Info("UtilityFramesPerSecond needs a Text component!");
        SetEnabled(false);
        return;
    }
    timeleft = updateInterval;
}

void FPSHUD::Update() {
    auto* label = GetObject().GetComponent<engine::Text>();
    const float frameSeconds = engine::Time::UnscaledDeltaTime();
    if (!label || frameSeconds <= 0) return;
    timeleft -= frameSeconds;
    // Sums each frame's own rate, so frames of 0.01 s and 0.03 s average (100 + 33.33) / 2 =
    // 66.67, not the 50 that frames over time would give.
    accum += 1.0f / frameSeconds;
    ++frames;
    if (timeleft > 0) return;
    const float average = accum / static_cast<float>(frames);
    label->text = Format(average);
    if (average < kSlow) {
        label->color = kYellow;
        // Returning here skips the reset: timeleft stays at or below zero, so the next counted
        // frame refreshes again.
        return;
    }
    label->color = kWhite;
    accum = 0;
    frames = 0;
    timeleft = updateInterval;
}
