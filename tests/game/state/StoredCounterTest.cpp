/*
 * Checks that a stored number outside the range of its meaning is corrected on reading.
 * ReadCounter takes a key, a default and a range; it returns the value brought into the range,
 * writes that back and logs an error. The table exercises it directly with values at, inside and
 * beyond the limits, and the last test goes through GameEnums to show which range its counters
 * use. Each test has its own store and log capture, so errors can be counted exactly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "game/state/GameEnums.h"
#include "game/state/StoredCounter.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/prefs/ScopedPrefs.h"

namespace {

using _0_Quarrion::Scripts::CounterRange;
using _0_Quarrion::Scripts::GameEnums;
using _0_Quarrion::Scripts::ReadCounter;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One stored value and the range it is read through. Where stored and reads are equal the row
// expects no error, so the two fields also decide which half of the log check runs.
struct Stored {
    const char* key;
    CounterRange range;
    int stored;
    int reads;  // what the game sees, and what the store holds afterwards
};

void PrintTo(const Stored& c, std::ostream* os) {
    *os << c.key << " = " << c.stored;
}

class StoredCounterTest : public ::testing::TestWithParam<Stored> {
protected:
    engine::ScopedPrefs prefs_;
    engine::ScopedLogCapture log_;
};

// The value is read twice on purpose. The first read repairs the store and reports; the second
// finds a value in range and must stay quiet, so exactly one error is expected. The default of 0
// plays no part, because the key is present.
TEST_P(StoredCounterTest, AValueOutsideItsRangeIsClampedWrittenBackAndReportedOnce) {
    const Stored& c = GetParam();
    prefs_.Installed().SetInt(c.key, c.stored);
    EXPECT_EQ(ReadCounter(c.key, 0, c.range), c.reads);
    EXPECT_EQ(ReadCounter(c.key, 0, c.range), c.reads);
    EXPECT_EQ(prefs_.Installed().GetInt(c.key), c.reads);
    const auto errors = log_.Sink().Texts(engine::LogLevel::Error);
    if (c.stored == c.reads) {
        EXPECT_TRUE(errors.empty());
    } else {
        EXPECT_THAT(errors, ElementsAre(HasSubstr("stored \"" + std::string(c.key) + "\" is " +
                                                  std::to_string(c.stored))));
    }
}

// Unlock has a floor of 1, Flag runs from 0 to 1, Count has a floor of 0 and StarRecord runs from
// 0 to 3, so a stored 9 reads as 3. Setting lets a 5 through unchanged.
INSTANTIATE_TEST_SUITE_P(Ranges, StoredCounterTest,
                         ::testing::Values(Stored{"classicEasyLevels", CounterRange::Unlock, 0, 1},
                                           Stored{"specialHardLevels", CounterRange::Unlock, INT_MIN, 1},
                                           Stored{"classicMediumLevels", CounterRange::Unlock, 12, 12},
                                           Stored{"FirstTime", CounterRange::Flag, 7, 1},
                                           Stored{"FirstTime", CounterRange::Flag, -1, 0},
                                           Stored{"FirstTime", CounterRange::Flag, 1, 1},
                                           Stored{"starsCount", CounterRange::Count, -30, 0},
                                           Stored{"DiamondsCount", CounterRange::Count, INT_MAX, INT_MAX},
                                           Stored{"Classic_Easy_StarsPrefs4", CounterRange::StarRecord, 9, 3},
                                           Stored{"Classic_Easy_StarsPrefs4", CounterRange::StarRecord, -2,
                                                  0},
                                           Stored{"GameSound", CounterRange::Setting, 5, 5}));

TEST(StoredCounters, TheGamesCountersReadThroughTheRangeOfWhatTheyMean) {
    engine::ScopedPrefs prefs;
    engine::ScopedLogCapture log;
    prefs.Installed().SetInt("classicEasyLevels", -4);
    prefs.Installed().SetInt("keysCount", -1);
    prefs.Installed().SetInt("GameSound", 2);
    EXPECT_EQ(GameEnums::ClassicEasyLevels(), 1) << "level 1 is always open";
    EXPECT_EQ(GameEnums::KeysCount(), 0);
    EXPECT_EQ(GameEnums::Sound(), 2) << "the sound switch gives every value its meaning";
    // Three odd values were stored but only two were corrected: the level and the keys. The sound
    // value of 2 passes through and adds no error.
    EXPECT_EQ(log.Sink().Texts(engine::LogLevel::Error).size(), 2u);
}

}  // namespace
