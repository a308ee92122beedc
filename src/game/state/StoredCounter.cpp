/*
 * Reads one stored integer, clamps it to the bounds of its range and repairs the store when the
 * two differ. Because the clamped value is written back, the next read finds it in range and logs
 * nothing.
 */
#include "game/state/StoredCounter.h"

#include <algorithm>
#include <climits>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace _0_Quarrion::Scripts {
namespace {

struct Bounds {
    int low;
    int high;
};

Bounds BoundsOf(CounterRange range) {
    switch (range) {
        case CounterRange::Unlock:
            return {1, INT_MAX};
        case CounterRange::Flag:
            return {0, 1};
        case CounterRange::Count:
            return {0, INT_MAX};
        case CounterRange::StarRecord:
            return {0, 3};
        case CounterRange::Setting:
            // Leaves the switch for the full int range, so the clamp never alters a setting.
            break;
    }
    return {INT_MIN, INT_MAX};
}

}  // namespace

int ReadCounter(const std::string& key, int absent, CounterRange range) {
    engine::Prefs& prefs = engine::Prefs::Active();
    const int stored = prefs.GetInt(key, absent);
    const Bounds bounds = BoundsOf(range);
    // Under Unlock a stored -4 becomes 1; under StarRecord a stored 5 becomes 3.
    const int value = std::clamp(stored, bounds.low, bounds.high);
    if (value == stored) return value;
    engine::Log::Error("state: stored \"" + key + "\" is " + std::to_string(stored) + ", outside " +
                       std::to_string(bounds.low) + ".." + std::to_string(bounds.high) + "; it now reads " +
                       std::to_string(value));
    prefs.SetInt(key, value);
    return value;
}

}  // namespace _0_Quarrion::Scripts
