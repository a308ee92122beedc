/*
 * Replays queued answers, with separate queues for ints and floats, and throws std::logic_error
 * when the queue is empty or its next answer lies outside the requested range.
 */
#include "platform/random/ScriptedRandom.h"

#include <stdexcept>
#include <string>

namespace engine {
namespace {

template <typename T>
std::string Call(T minInclusive, T maxLimit) {
    return "Range(" + std::to_string(minInclusive) + ", " + std::to_string(maxLimit) + ")";
}

template <typename T, typename InRange>
T TakeAnswer(std::deque<T>& answers, const std::string& call, InRange inRange) {
    if (answers.empty()) throw std::logic_error("ScriptedRandom: no answer left for " + call);
    const T answer = answers.front();
    // Checked before the pop, so a rejected answer stays at the front: with 7 queued, Range(0, 5)
    // throws and a later Range(0, 10) returns 7.
    if (!inRange(answer)) {
        throw std::logic_error("ScriptedRandom: scripted answer " + std::to_string(answer) + " is outside " +
                               call);
    }
    answers.pop_front();
    return answer;
}

}  // namespace

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return TakeAnswer(ints_, Call(minInclusive, maxExclusive),
                      [&](int answer) { return answer >= minInclusive && answer < maxExclusive; });
}

float ScriptedRandom::Range(float minInclusive, float maxInclusive) {
    // Negated so that a NaN bound, which fails the comparison, also returns minInclusive and takes
    // no answer.
    if (!(maxInclusive > minInclusive)) return minInclusive;
    return TakeAnswer(floats_, Call(minInclusive, maxInclusive),
                      [&](float answer) { return answer >= minInclusive && answer <= maxInclusive; });
}

}  // namespace engine
