#pragma once
// Moments for clock tests, written as the player's local date and time with its offset.

#include <gtest/gtest.h>

#include "platform/device/LocalClock.h"

namespace engine::testing {

// "2026-12-24T09:00:00+01:00" as a UTC moment; a text that is no such moment fails the test.
inline UtcMoment At(const char* text) {
    auto parsed = ParseLocalMoment(text);
    EXPECT_TRUE(parsed) << text;
    return parsed ? parsed->utc : UtcMoment{};
}

}  // namespace engine::testing
