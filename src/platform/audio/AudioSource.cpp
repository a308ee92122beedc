/*
 * Plays one main sound and overlapping one-shots, keeping their voices so that they can be stopped
 * or change volume later. The main voice is replaced by each new start, while one-shots gather in
 * a list with their own scales. Update compares the volume with the one last applied, and
 * disabling stops everything.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/Audio.h"
#include "platform/core/ComponentRegistry.h"

namespace engine {
void AudioSource::Describe(ComponentDescriptor<AudioSource>& d) {
    d.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || clip.IsSilent()) return;
    AudioMixer& mixer = Audio::Mixer();
    // Without this the old voice would be overwritten and a looping sound could no longer be
    // stopped from here. It also frees a channel for the restart.
    mixer.Stop(voice_);
    voice_ = mixer.Play(*clip.Data(), VoiceKind::Source, loop, volume);
    appliedVolume_ = volume;
}

void AudioSource::Stop() {
    AudioMixer& mixer = Audio::Mixer();
    mixer.Stop(voice_);
    voice_ = {};
    for (const OneShot& shot : oneShots_) mixer.Stop(shot.voice);
    oneShots_.clear();
}

void AudioSource::PlayOneShot(const AudioClip& oneShotClip, float volumeScale) {
    if (!IsActiveAndEnabled() || oneShotClip.IsSilent()) return;
    AudioMixer& mixer = Audio::Mixer();
    // Forgets finished shots, so the list does not grow with every hit.
    std::erase_if(oneShots_, [&](const OneShot& shot) { return !mixer.IsPlaying(shot.voice); });
    Voice voice = mixer.Play(*oneShotClip.Data(), VoiceKind::OneShot, false, volume * volumeScale);
    // With volume 0.5 and scale 0.5 the shot starts at 0.25; keeping the scale lets a later volume
    // of 1 bring it to 0.5. A dropped shot is not listed.
    if (voice.Valid()) oneShots_.push_back({voice, volumeScale});
}

bool AudioSource::IsPlaying() const {
    const AudioMixer& mixer = Audio::Mixer();
    return mixer.IsPlaying(voice_) || std::any_of(oneShots_.begin(), oneShots_.end(),
                                                  [&](const OneShot& s) { return mixer.IsPlaying(s.voice); });
}

void AudioSource::SetVolume(float newVolume) {
    volume = newVolume;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    AudioMixer& mixer = Audio::Mixer();
    mixer.SetVolume(voice_, volume);
    for (const OneShot& shot : oneShots_) mixer.SetVolume(shot.voice, volume * shot.volumeScale);
    appliedVolume_ = volume;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

// Picks up direct writes to `volume`, as the game does when it mutes the rattles.
void AudioSource::Update() {
    if (volume != appliedVolume_) ApplyVolume();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
