#pragma once
// SdlMixerBackend: real sound through SDL_mixer. Clips are decoded whole into memory (WAV and
// Ogg Vorbis alike, music included: the game's files are small) and played on mixer channels.

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

namespace engine {

class SdlMixerBackend : public AudioBackend {
public:
    // Opens the default audio device (SDL_AUDIODRIVER picks the driver); null with the reason in
    // `error` when it cannot.
    static std::unique_ptr<SdlMixerBackend> Open(ChannelBudget budget, std::string& error);
    // Halts every channel and closes the device. Clips may outlive it; they free themselves.
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    ChannelBudget Budget() const override { return budget_; }
    std::shared_ptr<const ClipData> Load(const std::filesystem::path& file, const std::string& name,
                                         std::string& error) override;
    bool IsBusy(int channel) const override;
    void Start(int channel, const ClipData& clip, bool loop, float volume) override;
    void Halt(int channel) override;
    void SetVolume(int channel, float volume) override;
    void SetMasterVolume(float volume) override;

private:
    explicit SdlMixerBackend(ChannelBudget budget) : budget_(budget) {}

    ChannelBudget budget_;
};

}  // namespace engine
