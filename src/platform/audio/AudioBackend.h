#pragma once
// AudioBackend: the device end of the game's sound, so the same game plays through SDL_mixer on a
// real device and through a recording null device in tests and headless runs. A backend knows
// decoded clips and numbered channels; which channel a sound gets, and who may stop it, is
// AudioMixer's business.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A decoded sound, owned jointly by every AudioClip that names it. Backends derive their own.
struct ClipData {
    virtual ~ClipData() = default;
    std::string name;      // the asset name it was loaded by, e.g. "sounds/hit.wav"
    double seconds = 0.0;  // length of one play-through
};

// How the channels are shared: the first `sources` serve AudioSource.Play (music, rattles, clicks),
// the rest serve one-shots. A burst of brick hits can use up the one-shot channels but never
// silences the music.
struct ChannelBudget {
    int sources = 8;
    int oneShots = 24;
    int Total() const { return sources + oneShots; }
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual ChannelBudget Budget() const = 0;
    // Decodes a WAV or OGG file; on failure returns null and says why in `error`.
    virtual std::shared_ptr<const ClipData> Load(const std::filesystem::path& file, const std::string& name,
                                                 std::string& error) = 0;
    // A channel is busy from Start until its clip ends (never, when looping) or it is halted.
    virtual bool IsBusy(int channel) const = 0;
    // Starts `clip` from its beginning on a channel that is not busy; volume is 0..1.
    virtual void Start(int channel, const ClipData& clip, bool loop, float volume) = 0;
    virtual void Halt(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    // Scales every channel; 0 silences everything without stopping it.
    virtual void SetMasterVolume(float volume) = 0;
};

}  // namespace engine
