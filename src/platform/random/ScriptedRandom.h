#pragma once
// A random source for tests that hands out answers written in advance: integers from one queue
// and reals from another, each in the order queued. Asking beyond the script, or scripting an
// answer outside the asked range, throws std::logic_error naming the call, so the test fails there.

#include <deque>
#include <initializer_list>

#include "platform/random/RandomSource.h"

namespace engine {

class ScriptedRandom : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<int> ints, std::initializer_list<float> floats)
        : ints_(ints), floats_(floats) {}

    void PushInt(int answer) { ints_.push_back(answer); }
    void PushFloat(float answer) { floats_.push_back(answer); }
    int IntsLeft() const { return static_cast<int>(ints_.size()); }
    int FloatsLeft() const { return static_cast<int>(floats_.size()); }

    // Degenerate ranges return minInclusive without using an answer, as SeededRandom draws nothing.
    int Range(int minInclusive, int maxExclusive) override;
    float Range(float minInclusive, float maxInclusive) override;

private:
    std::deque<int> ints_;
    std::deque<float> floats_;
};

}  // namespace engine
