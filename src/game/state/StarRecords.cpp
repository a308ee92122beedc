/*
 * Builds star record keys and fills in the absent ones with zero.
 */
#include "game/state/StarRecords.h"

#include <stdexcept>

#include "platform/prefs/Prefs.h"

namespace _0_Quarrion::Scripts {

std::string StarRecordKey(LevelsType set, LevelDifficulty difficulty, int level) {
    // NameOf accepts none, so without this check a key such as "none_Easy_StarsPrefs1" would be
    // built.
    if (set == LevelsType::none || difficulty == LevelDifficulty::none) {
        throw std::out_of_range("a star record needs a set and a difficulty");
    }
    // Classic, Easy and level 7 give "Classic_Easy_StarsPrefs7".
    return std::string(NameOf(set)) + "_" + NameOf(difficulty) + "_StarsPrefs" + std::to_string(level);
}

void CreateAbsentStarRecords(LevelsType set, int levelCount) {
    using Difficulty = LevelDifficulty;
    engine::Prefs& prefs = engine::Prefs::Active();
    // One commit for them all: a first start fills 150 records per set.
    prefs.Transaction([&] {
        for (int n = 1; n <= levelCount; ++n) {
            for (Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
                std::string key = StarRecordKey(set, d, n);
                // An existing record is left as it is, so calling this again loses no stars.
                if (!prefs.HasKey(key)) prefs.SetInt(key, 0);
            }
        }
    });
}

}  // namespace _0_Quarrion::Scripts
