#pragma once
// The player's level choice: which set of pictures and which difficulty. Saved progress, the level
// builder and the menus all key on these, so they live apart from the page manager that sets them.

namespace _0_Quarrion::Scripts {

// Mine is the player's own levels, after none so that the values already in use stay.
enum class LevelsType : int { Classic = 0, Special = 1, none = 2, Mine = 3 };
enum class LevelDifficulty : int { Easy = 0, Medium = 1, Hard = 2, none = 3 };

// Enum names as the log lines and reports write them ("Classic", "Medium", "none").
const char* NameOf(LevelsType type);
const char* NameOf(LevelDifficulty difficulty);

}  // namespace _0_Quarrion::Scripts
