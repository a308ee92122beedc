#include "game/state/SkinChoice.h"

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace _0_Quarrion::Scripts {

int SkinChoice(const std::string& key, int count) {
    const int chosen = engine::Prefs::Active().GetInt(key, 0);
    if (chosen >= 0 && chosen < count) return chosen;
    engine::Log::Error("skins: \"" + key + "\" is " + std::to_string(chosen) + " but there are " +
                       std::to_string(count) + " items; item 0 is used");
    // Stored as the choice, so the skins page marks the item worn and the fault is reported once.
    engine::Prefs::Active().SetInt(key, 0);
    return 0;
}

}  // namespace _0_Quarrion::Scripts
