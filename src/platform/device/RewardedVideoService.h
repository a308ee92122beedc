#pragma once
// RewardedVideoService: the desktop's rewarded-video advert service. It watches the game's video
// slot each frame; when the game waits for a video it shows the advert panel for a few seconds of
// real time and reports a watched video, or a skipped one if the player presses skip. The panel is
// a copy of the game's template kAdvertTemplate; one that cannot be shown counts as a video not
// watched. Headless runs can have it answer at once instead, or never. Every answer comes from the
// frame loop, on the main thread, once per video.

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace engine {

class AdvertPanel;

// The game's side of the contract, as the service sees it.
struct RewardedVideoSlot {
    std::function<bool()> waiting;              // true while the game waits for a video's outcome
    std::function<void(bool rewarded)> answer;  // the outcome of the video the game waited for
};

enum class RewardedVideoMode {
    Show,     // the advert panel with its countdown and skip button
    Success,  // answered at once: watched
    Fail,     // answered at once: not watched
    None,     // never answered, as when no advert loads
};

class RewardedVideoService : public EngineSystem {
public:
    static constexpr double kAdvertSeconds = 5.0;
    // assets/templates/RewardedVideoAdvert.json: the panel's look and words.
    static constexpr const char* kAdvertTemplate = "RewardedVideoAdvert";

    // "show", "success", "fail" or "none"; false for any other text.
    static bool ParseMode(const std::string& text, RewardedVideoMode& mode);

    RewardedVideoService(Engine& engine, RewardedVideoSlot slot,
                         RewardedVideoMode mode = RewardedVideoMode::Show,
                         double advertSeconds = kAdvertSeconds);
    ~RewardedVideoService() override;
    RewardedVideoService(const RewardedVideoService&) = delete;
    RewardedVideoService& operator=(const RewardedVideoService&) = delete;

    // Phase 6 of the frame: notices a request, counts the advert down, answers when it is over.
    void LateUpdate() override;

    // The advert on screen, or null.
    AdvertPanel* Panel() const;

private:
    void StartVideo();
    void Finish(bool rewarded);

    Engine& engine_;
    RewardedVideoSlot slot_;
    RewardedVideoMode mode_;
    double advertSeconds_;
    bool handling_ = false;  // the current request has been taken up (or, with None, seen)
    double endsAt_ = 0.0;
    Ref<AdvertPanel> panel_;
};

}  // namespace engine
