/*
 * Takes the lowest free channel among those of the sound's kind, starts the clip there and stamps
 * the channel with a new serial. Later calls on a voice act only while that stamp still matches,
 * so a voice whose channel was reused is ignored.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>

namespace engine {
namespace {

// Shared by every mixer, so a voice kept across a backend change can never match a new start.
uint64_t gNextSerial = 1;

struct Range {
    int first;
    int end;
};

Range ChannelsOf(const ChannelBudget& budget, VoiceKind kind) {
    // With the default budget, sources get channels 0 to 7 and one-shots 8 to 31.
    return kind == VoiceKind::Source ? Range{0, budget.sources} : Range{budget.sources, budget.Total()};
}

float Clamp01(float volume) {
    return std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

Voice AudioMixer::Play(const ClipData& clip, VoiceKind kind, bool loop, float volume) {
    Range range = ChannelsOf(backend_.Budget(), kind);
    for (int channel = range.first; channel < range.end; ++channel) {
        if (backend_.IsBusy(channel)) continue;
        backend_.Start(channel, clip, loop, Clamp01(volume));
        serials_[channel] = gNextSerial++;
        return {channel, serials_[channel]};
    }
    return {};
}

bool AudioMixer::Owns(Voice voice) const {
    // The size check covers a voice kept from a backend that had more channels.
    return voice.Valid() && voice.channel >= 0 && voice.channel < static_cast<int>(serials_.size()) &&
           serials_[voice.channel] == voice.serial;
}

void AudioMixer::Stop(Voice voice) {
    if (Owns(voice)) backend_.Halt(voice.channel);
}

bool AudioMixer::IsPlaying(Voice voice) const {
    // Ownership is not enough, since the serial stays in place after the clip ends until the
    // channel's next start.
    return Owns(voice) && backend_.IsBusy(voice.channel);
}

void AudioMixer::SetVolume(Voice voice, float volume) {
    if (IsPlaying(voice)) backend_.SetVolume(voice.channel, Clamp01(volume));
}

int AudioMixer::FreeChannels(VoiceKind kind) const {
    Range range = ChannelsOf(backend_.Budget(), kind);
    int free = 0;
    for (int channel = range.first; channel < range.end; ++channel) free += backend_.IsBusy(channel) ? 0 : 1;
    return free;
}

}  // namespace engine
