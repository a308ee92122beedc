#pragma once
// AudioSource: a sound-playing component. It plays its clip (music, a click, a looping rattle) and
// any number of overlapping one-shots. A source with playOnAwake starts whenever it is switched on
// and every source goes quiet when switched off, which is how the ball rattles are switched: the
// rattle objects carry looping sources and the game just enables the one it wants.

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    static void Describe(ComponentDescriptor<AudioSource>& d);

    // Authored fields ("clip", "volume", "loop", "playOnAwake").
    AudioClip clip;
    float volume = 1.0f;       // 0..1; a change reaches sounds already playing by the next frame
    bool loop = false;         // Play repeats the clip until stopped
    bool playOnAwake = false;  // Play each time the component is switched on

    // Starts the clip from its beginning, cutting off the source's previous Play (one-shots go on).
    // Does nothing while the component is off, or for a silent clip, or when every music channel
    // is taken.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Plays `oneShotClip` once at volume * volumeScale, overlapping whatever this source already
    // plays, itself included. Dropped (never queued) when no one-shot channel is free, or while the
    // component is off.
    void PlayOneShot(const AudioClip& oneShotClip, float volumeScale = 1.0f);
    // True while the clip or any one-shot of this source sounds.
    bool IsPlaying() const;
    // Sets `volume` and applies it to what already plays, at once.
    void SetVolume(float newVolume);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    struct OneShot {
        Voice voice;
        float volumeScale;
    };
    void ApplyVolume();

    Voice voice_;
    std::vector<OneShot> oneShots_;
    float appliedVolume_ = 1.0f;
};

}  // namespace engine
