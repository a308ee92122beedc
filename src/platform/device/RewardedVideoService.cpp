/*
 * Runs one video request at a time as a small state machine driven by LateUpdate. An idle service
 * polls the slot, StartVideo takes the request up, and the countdown, the skip button or a failure
 * leads to Finish, which resets the state and gives the answer. handling_ marks a request in
 * progress, and panel_ is set only while an advert is on screen.
 */
#include "platform/device/RewardedVideoService.h"

#include <cmath>

#include "platform/core/LoadContext.h"
#include "platform/core/Template.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/AdvertPanel.h"

namespace engine {

// Matching is exact, case included, and mode is left untouched when the text is unknown.
bool RewardedVideoService::ParseMode(const std::string& text, RewardedVideoMode& mode) {
    if (text == "show")
        mode = RewardedVideoMode::Show;
    else if (text == "success")
        mode = RewardedVideoMode::Success;
    else if (text == "fail")
        mode = RewardedVideoMode::Fail;
    else if (text == "none")
        mode = RewardedVideoMode::None;
    else
        return false;
    return true;
}

RewardedVideoService::RewardedVideoService(Engine& engine, RewardedVideoSlot slot, RewardedVideoMode mode,
                                           double advertSeconds)
    : engine_(engine), slot_(std::move(slot)), mode_(mode), advertSeconds_(advertSeconds) {}

RewardedVideoService::~RewardedVideoService() {
    // The panel's skip callback holds this service's pointer, so the panel is closed before the
    // service goes.
    if (panel_) panel_->Close();
}

AdvertPanel* RewardedVideoService::Panel() const {
    return panel_.Get();
}

void RewardedVideoService::LateUpdate() {
    if (!handling_) {
        if (slot_.waiting && slot_.waiting()) StartVideo();
        return;
    }
    if (mode_ == RewardedVideoMode::None) {
        // Nothing answers; a later request replaces the waiting one on the game's side.
        if (!slot_.waiting()) handling_ = false;
        return;
    }
    if (!panel_) {
        Log::Error("video: the advert panel went away before the end; the video counts as not watched");
        Finish(false);
        return;
    }
    const double left = endsAt_ - Time::RealTime();
    if (left <= 0.0) {
        Finish(true);
    } else {
        // Rounded up, so 4.2 s left shows 5 and the count does not show 0 while the advert still
        // runs.
        panel_->ShowSecondsLeft(static_cast<int>(std::ceil(left)));
    }
}

void RewardedVideoService::StartVideo() {
    handling_ = true;
    switch (mode_) {
        case RewardedVideoMode::Success:
            Finish(true);
            return;
        case RewardedVideoMode::Fail:
            Finish(false);
            return;
        case RewardedVideoMode::None:
            Log::Info("video: a video was asked for; no advert will answer");
            return;
        case RewardedVideoMode::Show:
            break;
    }
    try {
        const Template* look = TemplateLibrary::Instance().Get(kAdvertTemplate);
        if (!look) throw LoadError(std::string("no template ") + kAdvertTemplate);
        // Skipping goes through Finish, which clears handling_, so the countdown cannot answer the
        // same video again.
        panel_ = &AdvertPanel::Open(engine_.GetScene(), *look, [this] {
            Log::Info("video: skipped");
            Finish(false);
        });
    } catch (const LoadError& e) {
        Log::Error(std::string("video: the advert cannot be shown: ") + e.what());
        Finish(false);
        return;
    }
    Log::Info("video: showing the advert");
    // Taken after the panel has opened, so time spent building it does not shorten the advert.
    endsAt_ = Time::RealTime() + advertSeconds_;
    panel_->ShowSecondsLeft(static_cast<int>(std::ceil(advertSeconds_)));
}

void RewardedVideoService::Finish(bool rewarded) {
    // The panel goes first, so the pages the answer opens are not hidden under it.
    if (panel_) panel_->Close();
    panel_ = nullptr;
    handling_ = false;
    Log::Info(rewarded ? "video: watched, reward earned" : "video: not watched, no reward");
    // Last, with the service already idle. The answer should end the game's waiting: if the slot
    // still reports true at the next LateUpdate, another video starts.
    if (slot_.answer) slot_.answer(rewarded);
}

}  // namespace engine
