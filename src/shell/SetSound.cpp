#include "shell/SetSound.h"

#include <charconv>
#include <string>

#include "game/state/GameEnums.h"
#include "platform/audio/Audio.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "shell/SoundPool.h"

namespace _0_Quarrion::Scripts {
namespace {

const bool kRegistered = engine::RegisterComponent<SetSound>("SetSound", [](auto& d) {
    d.Field("soundOFF", &SetSound::soundOFF)
        .Field("soundOn", &SetSound::soundOn)
        .Method("SetSoundBtn", &SetSound::SetSoundBtn);
});

// The shortest text that reads back as the same float: "0", "1", "0.5".
std::string Volume(float value) {
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

void SetSound::OnEnable() {
    ShowFaces(GameEnums::Sound() != 0);
}

void SetSound::SetSoundBtn() {
    const bool switchingOff = GameEnums::Sound() == 1;
    engine::Audio::SetMasterVolume(switchingOff ? 0.0f : 1.0f);
    GameEnums::Sound(switchingOff ? 0 : 1);
    ShowFaces(!switchingOff);
    if (SoundPool::instance) {
        if (switchingOff) {
            SoundPool::instance->DisableAllBallSounds();
        } else if (SoundPool::instance->bgm) {
            SoundPool::instance->bgm->Play();
        }
    }
    engine::Log::Info("Audiolistener::" + Volume(engine::Audio::MasterVolume()));
}

void SetSound::ShowFaces(bool on) {
    if (soundOFF) soundOFF->SetActive(!on);
    if (soundOn) soundOn->SetActive(on);
}

}  // namespace _0_Quarrion::Scripts
