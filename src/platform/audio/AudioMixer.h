#pragma once
// AudioMixer: hands out the backend's channels as voices. A voice remembers which start of a
// channel it is, so stopping a sound that has already ended never cuts off whatever plays on that
// channel now. When no channel of the kind asked for is free the sound is dropped, never queued:
// a late brick-hit click is worse than a missing one.

#include <cstdint>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace engine {

struct Voice {
    int channel = -1;
    uint64_t serial = 0;  // which start of the channel this is; 0 never names one
    bool Valid() const { return serial != 0; }
};

enum class VoiceKind {
    Source,   // AudioSource.Play: music, rattles, clicks
    OneShot,  // overlapping one-shots
};

class AudioMixer {
public:
    // The backend must outlive the mixer; Audio keeps the two together.
    explicit AudioMixer(AudioBackend& backend) : backend_(backend), serials_(backend.Budget().Total(), 0) {}

    // Starts the clip on a free channel of that kind; an invalid voice when none is free.
    Voice Play(const ClipData& clip, VoiceKind kind, bool loop, float volume);
    void Stop(Voice voice);
    bool IsPlaying(Voice voice) const;
    void SetVolume(Voice voice, float volume);
    // Free channels of the kind now.
    int FreeChannels(VoiceKind kind) const;

private:
    bool Owns(Voice voice) const;

    AudioBackend& backend_;
    std::vector<uint64_t> serials_;  // per channel, the serial of its latest start
};

}  // namespace engine
