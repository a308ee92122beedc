#pragma once
// SoundPool: the play field's sound player. Balls ask it for their hit sounds, which turn from
// single clicks into a continuous rattle of rising pace as balls multiply; it also plays the
// button click, the pickup sound and the background music, each only while the game sound is on.

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Object;
}

namespace _0_Quarrion::Scripts {

class SoundPool : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<SoundPool>& d);

    static inline engine::Ref<SoundPool> instance;
    // Shared by all balls: a hit sound started and no ball has left a contact since.
    static inline bool enabledSound = false;

    // Further sound objects; once switched off they stay off for the rest of the scene.
    engine::Ref<engine::Object> audio, audio2, audio3;
    engine::Ref<engine::AudioSource> ballsound;  // its clip is the single hit
    // Looping rattles, heard while their component is on.
    engine::Ref<engine::AudioSource> ballsound_slow, ballsound_medium, ballsound_fast;
    engine::Ref<engine::AudioSource> buttonSound;
    engine::Ref<engine::AudioSource> powerupSound;
    // The jingles of a won and a lost level and the chime of a reward paid.
    engine::Ref<engine::AudioSource> winSound;
    engine::Ref<engine::AudioSource> loseSound;
    engine::Ref<engine::AudioSource> coinSound;
    engine::Ref<engine::AudioSource> bgm;

    void Awake() override;
    // Music with every scene while the sound is on.
    void Start() override;

    // A ball's contact began while no hit sound was sounding; `totalBallsCount` is the number of
    // balls in play: up to 10 click once each, from 11 on one of the three rattles plays instead.
    void PlayCollisionSound(int totalBallsCount);
    // One overlapping single hit; the index is unused.
    void PlaySoundPool(int index);
    void PlayButtonSound();
    void PlayPowerupSound();
    // Each (re)starts its source while sound is on.
    void PlayWinSound();
    void PlayLoseSound();
    void PlayCoinSound();
    // The coin chime and the button click through the scene's sound player, when there is one.
    static void ChimeReward();
    static void Click();
    // Sound switched off, or the field cleared: every hit sound and the music stop.
    void DisableAllBallSounds();
    void DestroySounds();

private:
    // Switches the rattle of `pace` on (null: none) and the other two off.
    void KeepRattle(const engine::Ref<engine::AudioSource>& pace);
    void SwitchOffExtraSounds();
};

}  // namespace _0_Quarrion::Scripts
