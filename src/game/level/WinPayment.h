#pragma once
// A won level's payment: 20 diamonds, the star record and the unlock advance, kept together. It is
// due when the level-complete page opens, two seconds after the last brick, so the win is stored as
// waiting ("LevelWon_Pending") the moment it happens and the payment clears it in the same commit.
// A game closed in between is paid at the next start of the game scene, once.

#include "game/state/LevelChoice.h"

namespace _0_Quarrion::Scripts {

struct WonLevel {
    LevelsType set = LevelsType::none;
    LevelDifficulty difficulty = LevelDifficulty::none;
    int level = 0;  // counted from 1
    int stars = 0;  // caught in the winning play, 0 to 3
};

class WinPayment {
public:
    static constexpr const char* kPendingKey = "LevelWon_Pending";
    static constexpr int kDiamonds = 20;

    // Stores `won` as waiting to be paid.
    static void Record(const WonLevel& won);
    // Pays the waiting win, if one waits, and clears it; false when none waited. A record that
    // cannot be read is dropped with an error line naming it.
    static bool Settle();
    // The star record of the won level becomes its stars if it held fewer.
    static void RaiseRecord(const WonLevel& won);
    // The unlock rule of a win or a skip of `level`: the counter of that set and difficulty goes up
    // by one when the level is the newest open one and not the set's last.
    static void AdvanceUnlock(LevelsType set, LevelDifficulty difficulty, int level);
};

}  // namespace _0_Quarrion::Scripts
