/*
 * Keeps three things in step on a press: the master volume, the stored switch and the two button
 * faces. Opening the page only refreshes the faces from the store.
 */
#include "shell/SetSound.h"

#include <string>

#include "game/state/GameEnums.h"
#include "platform/audio/Audio.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/log/FloatText.h"
#include "platform/log/Log.h"
#include "shell/SoundPool.h"

namespace _0_Quarrion::Scripts {
void SetSound::Describe(engine::ComponentDescriptor<SetSound>& d) {
    d.Field("soundOFF", &SetSound::soundOFF)
        .Field("soundOn", &SetSound::soundOn)
        .Method("SetSoundBtn", &SetSound::SetSoundBtn);
}

void SetSound::OnEnable() {
    ShowFaces(GameEnums::Sound() != 0);
}

void SetSound::SetSoundBtn() {
    // Only exactly 1 counts as on here, so a stored 2 shows the on face when the page opens, yet a
    // press stores 1.
    const bool switchingOff = GameEnums::Sound() == 1;
    engine::Audio::SetMasterVolume(switchingOff ? 0.0f : 1.0f);
    GameEnums::Sound(switchingOff ? 0 : 1);
    ShowFaces(!switchingOff);
    // The sound pool is optional; without one the volume and the stored switch still change.
    if (SoundPool::instance) {
        if (switchingOff) {
            SoundPool::instance->DisableAllBallSounds();
        } else if (SoundPool::instance->bgm) {
            SoundPool::instance->bgm->Play();
        }
    }
    engine::Log::Info("Audiolistener::" + engine::ShortestFloatText(engine::Audio::MasterVolume()));
}

void SetSound::ShowFaces(bool on) {
    if (soundOFF) soundOFF->SetActive(!on);
    if (soundOn) soundOn->SetActive(on);
}

}  // namespace _0_Quarrion::Scripts
