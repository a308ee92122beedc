/*
 * Plays the scene's sounds through the audio sources bound to it, passing over those that are
 * absent. Awake publishes the component as instance, which is how the static ChimeReward and Click
 * reach it. Ball hits go through PlayCollisionSound, which chooses by ball count between a
 * one-shot clip and a rattle, and KeepRattle then leaves at most the chosen rattle on.
 */
#include "shell/SoundPool.h"

#include "game/state/GameEnums.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace _0_Quarrion::Scripts {
namespace {

// Disables the one component and leaves its object active; the overload for objects deactivates
// the whole object.
void SwitchOff(const engine::Ref<engine::AudioSource>& source) {
    if (source) source->SetEnabled(false);
}

void SwitchOff(const engine::Ref<engine::Object>& object) {
    if (object) object->SetActive(false);
}

bool SoundOn() {
    return GameEnums::Sound() == 1;
}

}  // namespace

void SoundPool::Describe(engine::ComponentDescriptor<SoundPool>& d) {
    d.Field("audio", &SoundPool::audio)
        .Field("audio2", &SoundPool::audio2)
        .Field("audio3", &SoundPool::audio3)
        .Field("ballsound", &SoundPool::ballsound)
        .Field("ballsound_slow", &SoundPool::ballsound_slow)
        .Field("ballsound_medium", &SoundPool::ballsound_medium)
        .Field("ballsound_fast", &SoundPool::ballsound_fast)
        .Field("buttonSound", &SoundPool::buttonSound)
        .Field("powerupSound", &SoundPool::powerupSound)
        .Field("bgm", &SoundPool::bgm)
        .Field("winSound", &SoundPool::winSound)
        .Field("loseSound", &SoundPool::loseSound)
        .Field("coinSound", &SoundPool::coinSound)
        .Method("PlayButtonSound", &SoundPool::PlayButtonSound)
        .Method("DisableAllBallSounds", &SoundPool::DisableAllBallSounds)
        .Method("DestroySounds", &SoundPool::DestroySounds);
}

void SoundPool::Awake() {
    instance = this;
}

void SoundPool::Start() {
    if (SoundOn() && bgm) bgm->Play();
}

void SoundPool::PlayCollisionSound(int totalBallsCount) {
    // The bounds are tested from the lowest up, so each is the top of its range: 10 balls click,
    // 11 to 15 rattle slowly, 16 to 50 at medium pace, 51 or more fast.
    if (GameEnums::Sound() == 0) {
        SwitchOffExtraSounds();
        KeepRattle(nullptr);
    } else if (totalBallsCount <= 0) {
        // With no balls counted nothing changes, so a rattle already on stays on.
        return;
    } else if (totalBallsCount <= 10) {
        PlaySoundPool(0);
        // When the count falls from 12 to 9, say, the slow rattle has to end as single hits take
        // over.
        KeepRattle(nullptr);
    } else if (totalBallsCount <= 15) {
        KeepRattle(ballsound_slow);
    } else if (totalBallsCount <= 50) {
        KeepRattle(ballsound_medium);
    } else {
        KeepRattle(ballsound_fast);
    }
}

void SoundPool::PlaySoundPool(int /*index*/) {
    if (ballsound) ballsound->PlayOneShot(ballsound->clip);
}

void SoundPool::PlayButtonSound() {
    if (SoundOn() && buttonSound) buttonSound->Play();
}

void SoundPool::PlayPowerupSound() {
    if (SoundOn() && powerupSound) powerupSound->Play();
}

void SoundPool::PlayWinSound() {
    if (SoundOn() && winSound) winSound->Play();
}

void SoundPool::PlayLoseSound() {
    if (SoundOn() && loseSound) loseSound->Play();
}

void SoundPool::PlayCoinSound() {
    if (SoundOn() && coinSound) coinSound->Play();
}

void SoundPool::ChimeReward() {
    if (instance) instance->PlayCoinSound();
}

void SoundPool::Click() {
    if (instance) instance->PlayButtonSound();
}

void SoundPool::DisableAllBallSounds() {
    SwitchOffExtraSounds();
    KeepRattle(nullptr);
    if (bgm) bgm->Stop();
}

void SoundPool::DestroySounds() {
    // The ball, button and music sources are not touched here.
    for (engine::Object* object : {audio.Get(), audio2.Get(), audio3.Get()}) {
        if (object) GetScene().Destroy(*object);
    }
}

void SoundPool::KeepRattle(const engine::Ref<engine::AudioSource>& pace) {
    // Off before on, so the chosen rattle is never cut by its own switch-off.
    for (const auto* rattle : {&ballsound_slow, &ballsound_medium, &ballsound_fast}) {
        // Compares the sources, not the Refs, so any Ref to the chosen source will do. For
        // ballsound_medium the slow and fast ones go off; a null pace switches off all that exist.
        if (rattle->Get() != pace.Get()) SwitchOff(*rattle);
    }
    if (pace) pace->SetEnabled(true);
}

void SoundPool::SwitchOffExtraSounds() {
    SwitchOff(audio);
    SwitchOff(audio2);
    SwitchOff(audio3);
}

}  // namespace _0_Quarrion::Scripts
