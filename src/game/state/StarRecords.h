#pragma once
// Star records: the most stars collected in one win of each level, kept per set and difficulty
// under "<Set>_<Difficulty>_StarsPrefs" + the level number. A record never decreases.

#include <string>

#include "game/state/LevelChoice.h"

namespace _0_Quarrion::Scripts {

// The key of level `level` (counted from 1); set and difficulty must not be none.
std::string StarRecordKey(LevelsType set, LevelDifficulty difficulty, int level);

// Writes 0 under every absent record of levels 1..levelCount of the set at all three difficulties.
void CreateAbsentStarRecords(LevelsType set, int levelCount);

}  // namespace _0_Quarrion::Scripts
