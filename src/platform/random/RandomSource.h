#pragma once
// Uniform random numbers as the game asks for them: integers in a half-open range and reals in a
// closed range. Implemented by SeededRandom (play) and ScriptedRandom (tests); the game draws
// through the Random facade.

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when max <= min, without
    // drawing.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A uniform real in [minInclusive, maxInclusive], both ends possible; minInclusive when
    // max <= min (or either is NaN), without drawing.
    virtual float Range(float minInclusive, float maxInclusive) = 0;
};

}  // namespace engine
