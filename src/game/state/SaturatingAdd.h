#pragma once
// The one way a reward is added to a counter the player earns (stars, diamonds, keys): a grant that
// would pass the largest or smallest int stops there instead of wrapping round to a negative
// balance that nothing could ever spend again.

#include <limits>

namespace _0_Quarrion::Scripts {

constexpr int SaturatingAdd(int current, int amount) {
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    if (amount > 0 && current > kMost - amount) return kMost;
    if (amount < 0 && current < kLeast - amount) return kLeast;
    return current + amount;
}

}  // namespace _0_Quarrion::Scripts
