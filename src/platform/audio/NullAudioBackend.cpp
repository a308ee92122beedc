/*
 * Keeps one record per channel, its latest start, and works out what sounds from that record and
 * the real-time clock. Nothing ticks: a sound ends because the clock passes its start plus its
 * length. Sounding is the one test of whether a channel plays, and the queries, Halt and SetVolume
 * all go through it, so a finished sound can no longer be changed.
 */
#include "platform/audio/NullAudioBackend.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/audio/SoundFileInfo.h"
#include "platform/time/Time.h"

namespace engine {

std::shared_ptr<const ClipData> NullAudioBackend::Load(const std::filesystem::path& file,
                                                       const std::string& name, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return nullptr;
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto clip = std::make_shared<ClipData>();
    clip->name = name;
    if (!ReadSoundFileInfo(bytes, clip->seconds, error)) return nullptr;
    return clip;
}

// The pointer leads into channels_, so the next Start on that channel overwrites what it shows;
// Playing therefore hands out copies.
const NullPlay* NullAudioBackend::Sounding(int channel) const {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return nullptr;
    const NullPlay& play = channels_[channel];
    // A clip of 2.5 seconds started at 10.0 sounds while the clock is below 12.5. A loop ignores
    // its length and sounds until halted or replaced.
    bool sounding =
        !play.clip.empty() && !play.halted && (play.loop || Time::RealTime() < play.startedAt + play.seconds);
    return sounding ? &play : nullptr;
}

bool NullAudioBackend::IsBusy(int channel) const {
    return Sounding(channel) != nullptr;
}

void NullAudioBackend::Start(int channel, const ClipData& clip, bool loop, float volume) {
    if (channel < 0 || channel >= static_cast<int>(channels_.size())) return;
    channels_[channel] = {clip.name, channel, loop, volume, Time::RealTime(), clip.seconds, false};
    // The history gets its own copy, so a later Halt or SetVolume touches only the channel's
    // record.
    started_.push_back(channels_[channel]);
    if (started_.size() > kHistory) started_.pop_front();
}

void NullAudioBackend::Halt(int channel) {
    if (IsBusy(channel)) channels_[channel].halted = true;
}

void NullAudioBackend::SetVolume(int channel, float volume) {
    if (IsBusy(channel)) channels_[channel].volume = volume;
}

std::vector<NullPlay> NullAudioBackend::Playing() const {
    std::vector<NullPlay> playing;
    for (int channel = 0; channel < static_cast<int>(channels_.size()); ++channel) {
        if (const NullPlay* play = Sounding(channel)) playing.push_back(*play);
    }
    return playing;
}

int NullAudioBackend::PlayingCount(const std::string& clip) const {
    auto playing = Playing();
    return static_cast<int>(
        std::count_if(playing.begin(), playing.end(), [&](const NullPlay& p) { return p.clip == clip; }));
}

float NullAudioBackend::AudibleVolume(int channel) const {
    const NullPlay* play = Sounding(channel);
    return play ? play->volume * masterVolume_ : 0.0f;
}

}  // namespace engine
