#include "game/state/GameEnums.h"

#include "platform/prefs/Prefs.h"

namespace _0_Quarrion::Scripts {

int GameEnums::Get(const std::string& key, int defaultValue) {
    return engine::Prefs::Active().GetInt(key, defaultValue);
}

void GameEnums::Set(const std::string& key, int value) {
    engine::Prefs::Active().SetInt(key, value);
}

}  // namespace _0_Quarrion::Scripts
