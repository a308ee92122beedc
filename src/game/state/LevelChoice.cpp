/*
 * Gives fixed text for each set and difficulty. StarRecordKey builds preference keys from these
 * names, so changing one would leave the star records stored under it unfound. A number cast to
 * the enum that matches no enumerator passes through the switch and throws with that number in the
 * message.
 */
#include "game/state/LevelChoice.h"

#include <stdexcept>
#include <string>

namespace _0_Quarrion::Scripts {

const char* NameOf(LevelsType type) {
    switch (type) {
        case LevelsType::Classic:
            return "Classic";
        case LevelsType::Special:
            return "Special";
        case LevelsType::none:
            return "none";
        case LevelsType::Mine:
            return "Mine";
    }
    throw std::out_of_range("LevelsType value " + std::to_string(static_cast<int>(type)));
}

const char* NameOf(LevelDifficulty difficulty) {
    switch (difficulty) {
        case LevelDifficulty::Easy:
            return "Easy";
        case LevelDifficulty::Medium:
            return "Medium";
        case LevelDifficulty::Hard:
            return "Hard";
        case LevelDifficulty::none:
            return "none";
    }
    throw std::out_of_range("LevelDifficulty value " + std::to_string(static_cast<int>(difficulty)));
}

}  // namespace _0_Quarrion::Scripts
