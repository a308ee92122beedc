#pragma once
// NullAudioBackend: plays nothing and writes down everything that would have played, for tests and
// headless runs. Clips are checked as a real device would check them (a broken file fails here
// too), and a sound counts as playing until its length in real time (Time::RealTime) has passed.

#include <deque>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

// One start of a sound on a channel, as recorded.
struct NullPlay {
    std::string clip;  // the clip's asset name
    int channel = -1;
    bool loop = false;
    float volume = 1.0f;     // the channel's volume (in Playing(): as it is now)
    double startedAt = 0.0;  // Time::RealTime() at the start
    double seconds = 0.0;    // the clip's length
    bool halted = false;
};

class NullAudioBackend : public AudioBackend {
public:
    // The history keeps the latest starts only, so a long headless run does not grow without end.
    static constexpr size_t kHistory = 4096;

    explicit NullAudioBackend(ChannelBudget budget = {}) : budget_(budget), channels_(budget.Total()) {}

    ChannelBudget Budget() const override { return budget_; }
    std::shared_ptr<const ClipData> Load(const std::filesystem::path& file, const std::string& name,
                                         std::string& error) override;
    bool IsBusy(int channel) const override;
    void Start(int channel, const ClipData& clip, bool loop, float volume) override;
    void Halt(int channel) override;
    void SetVolume(int channel, float volume) override;
    void SetMasterVolume(float volume) override { masterVolume_ = volume; }

    // The latest starts (up to kHistory), oldest first, as they were when they started.
    const std::deque<NullPlay>& Started() const { return started_; }
    // The starts still sounding now.
    std::vector<NullPlay> Playing() const;
    // How many plays of this clip sound now.
    int PlayingCount(const std::string& clip) const;
    float MasterVolume() const { return masterVolume_; }
    // What a listener would hear of the channel: its volume times the master volume; 0 when idle.
    float AudibleVolume(int channel) const;

private:
    const NullPlay* Sounding(int channel) const;

    ChannelBudget budget_;
    std::vector<NullPlay> channels_;  // per channel, its latest start; an empty clip name: never used
    std::deque<NullPlay> started_;
    float masterVolume_ = 1.0f;
};

}  // namespace engine
