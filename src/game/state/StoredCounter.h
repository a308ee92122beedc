#pragma once
// The one reader of the game's persisted integers. A damaged, edited or copied store can hold any
// number: a value outside what the key can mean is clamped into range, written back and reported
// once as an error naming the key, so it never turns into a locked first level, a ball that never
// launches or a negative balance.

#include <string>

namespace _0_Quarrion::Scripts {

enum class CounterRange {
    Unlock,      // an unlocked-level counter: 1 or more
    Flag,        // 0 or 1
    Count,       // 0 or more
    StarRecord,  // 0 to 3
    Setting,     // any value: the sound switch gives every value a meaning (only 1 is on)
};

// The stored value of `key` (`absent` when there is none or it holds another type), clamped to `range`.
int ReadCounter(const std::string& key, int absent, CounterRange range);

}  // namespace _0_Quarrion::Scripts
