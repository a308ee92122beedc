/*
 * Checks a settable clock that tests move by hand or drive from a source of seconds, the desktop
 * clock that follows the system, and the parsing and arithmetic of moments. Moments are compared
 * in UTC, while the zone offset is looked up separately for a given moment, so a change of zone
 * leaves the time itself alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/device/LocalClock.h"
#include "platform/device/MomentText.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

using testing::At;

TEST(LocalClock, ASetClockStandsStillAndMovesForwardAndBackWhenTold) {
    ScopedDevice<SettableLocalClock> clock(At("2026-12-24T09:00:00Z"));
    EXPECT_EQ(LocalClock::Active().NowUtc(), At("2026-12-24T09:00:00Z"));
    EXPECT_EQ(LocalClock::Active().NowUtc(), At("2026-12-24T09:00:00Z")) << "it does not run by itself";
    clock->Advance(24h);
    EXPECT_EQ(LocalClock::Active().NowUtc(), At("2026-12-25T09:00:00Z"));
    clock->Advance(-1h);
    EXPECT_EQ(LocalClock::Active().NowUtc(), At("2026-12-25T08:00:00Z"));
    clock->Set(At("2020-01-01T00:00:00Z"));
    EXPECT_EQ(LocalClock::Active().NowUtc(), At("2020-01-01T00:00:00Z"));
}

TEST(LocalClock, AZoneWithSummerTimeGivesEachMomentItsOwnOffset) {
    SettableLocalClock clock(At("2026-03-29T00:30:00Z"), 1h);
    // Central Europe: summer time from 01:00 UTC on the last Sunday of March to 01:00 UTC in October.
    clock.SetZone(1h, {{At("2026-10-25T01:00:00Z"), 1h}, {At("2026-03-29T01:00:00Z"), 2h}});
    // The zone changes were handed over latest first, so the answers must not depend on their
    // order in the list. An offset holds from its moment on: 00:59:59 still gives one hour,
    // 01:00:00 already gives two.
    EXPECT_EQ(clock.UtcOffsetNow(), 1h);
    EXPECT_EQ(clock.UtcOffsetAt(At("2026-03-29T00:59:59Z")), 1h);
    EXPECT_EQ(clock.UtcOffsetAt(At("2026-03-29T01:00:00Z")), 2h);
    EXPECT_EQ(clock.UtcOffsetAt(At("2026-07-01T12:00:00Z")), 2h);
    EXPECT_EQ(clock.UtcOffsetAt(At("2026-10-25T01:00:00Z")), 1h);
}

TEST(LocalClock, AFlightToAnotherZoneChangesTheOffsetFromNowOnOnly) {
    SettableLocalClock clock(At("2026-06-01T12:00:00Z"), 2h);
    clock.MoveToZone(-7h);
    EXPECT_EQ(clock.UtcOffsetNow(), -7h);
    EXPECT_EQ(clock.UtcOffsetAt(At("2026-06-01T11:59:59Z")), 2h) << "the past keeps its zone";
    clock.Advance(-1h);  // back before the flight: that hour was still spent in the old zone
    EXPECT_EQ(clock.UtcOffsetNow(), 2h);
}

TEST(LocalClock, RunningWithASourceTheClockGoesOnFromTheSetMoment) {
    double seconds = 100.0;
    SettableLocalClock clock(At("2026-12-24T09:00:00Z"));
    // The source's value at this call counts as zero, so 190 means 90 seconds later, or 09:01:30.
    // The lambda captures by reference, which lets the assignments below move the clock.
    clock.RunWith([&] { return seconds; });
    EXPECT_EQ(clock.NowUtc(), At("2026-12-24T09:00:00Z"));
    seconds = 190.0;
    EXPECT_EQ(clock.NowUtc(), At("2026-12-24T09:01:30Z"));
    clock.Advance(24h);
    EXPECT_EQ(clock.NowUtc(), At("2026-12-25T09:01:30Z"));
    seconds = 200.0;
    EXPECT_EQ(clock.NowUtc(), At("2026-12-25T09:01:40Z"));
}

TEST(LocalClock, LocalMomentsAreReadWithTheirOffset) {
    struct Case {
        const char* text;
        const char* utc;  // the same moment in UTC, or null when the text must be refused
        int offsetMinutes;
    };
    // UTC is the local time minus the offset: 09:30 at +01:00 is 08:30, and 09:00 at +14:00 is
    // 19:00 the day before. Seconds may be left out but the offset may not, and +14:00 is accepted
    // while +15:00 and -14:01 are refused.
    const Case cases[] = {
        {"2026-12-24T09:30:00+01:00", "2026-12-24T08:30:00Z", 60},
        {"2026-12-24T09:30+01:00", "2026-12-24T08:30:00Z", 60},
        {"2026-12-24T01:00:00-05:30", "2026-12-24T06:30:00Z", -330},
        {"2024-02-29T23:59:59Z", "2024-02-29T23:59:59Z", 0},
        {"2026-02-29T10:00:00Z", nullptr, 0},
        {"2026-13-01T10:00:00Z", nullptr, 0},
        {"2026-12-24T24:00:00Z", nullptr, 0},
        {"2026-12-24T09:00:00", nullptr, 0},
        {"2026-12-24T09:00:00+1", nullptr, 0},
        {"2026-12-24T09:00:00+01:00junk", nullptr, 0},
        {"2026-12-24T09:00:00+15:00", nullptr, 0},
        {"2026-12-24T09:00:00-14:01", nullptr, 0},
        {"2026-12-24T09:00:00+14:00", "2026-12-23T19:00:00Z", 840},
        {"2026-12-24T09:00:00+-1:00", nullptr, 0},
        {"2026-12-24T09:00:00+01:-5", nullptr, 0},
        {"2026-12-24T09:00:00+ 1:00", nullptr, 0},
        {"2026-12-24T09:00:-1Z", nullptr, 0},
        {"2026-1-24T09:00:00Z", nullptr, 0},
        {"-001-01-01T00:00:00Z", nullptr, 0},
        {"10000-01-01T00:00:00Z", nullptr, 0},
        {"1970-01-01T00:00:00Z", "1970-01-01T00:00:00Z", 0},
        {"9999-12-31T23:59:59Z", "9999-12-31T23:59:59Z", 0},
        {"tomorrow", nullptr, 0},
        {"", nullptr, 0},
    };
    for (const Case& c : cases) {
        auto parsed = ParseLocalMoment(c.text);
        if (c.utc == nullptr) {
            EXPECT_FALSE(parsed) << c.text;
            continue;
        }
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->offset, std::chrono::minutes{c.offsetMinutes}) << c.text;
        EXPECT_EQ(parsed->utc, ParseLocalMoment(c.utc)->utc) << c.text;
    }
    // The loop reads its expected texts with the same parser, so a constant shift would cancel out
    // there. This line ties the moments to the 1970 epoch.
    EXPECT_EQ(At("1970-01-01T00:00:00Z").time_since_epoch().count(), 0);
}

TEST(LocalClock, MomentArithmeticStopsAtTheEndsInsteadOfWrapping) {
    const UtcMoment now = At("2026-12-24T09:00:00Z");
    EXPECT_EQ(SaturatingLater(now, Ticks::max()), UtcMoment::max());
    EXPECT_EQ(SaturatingLater(UtcMoment(-1h), Ticks::min()), UtcMoment::min());
    EXPECT_EQ(SaturatingLater(now, std::chrono::duration_cast<Ticks>(24h)), At("2026-12-25T09:00:00Z"));
    // So many hours do not fit in the finer ticks, and a plain conversion would overflow; the
    // result stops at the nearer end instead.
    EXPECT_EQ(SaturatingTicks(std::chrono::hours(INT64_MAX / 2)), Ticks::max());
    EXPECT_EQ(SaturatingTicks(std::chrono::hours(-INT64_MAX / 2)), Ticks::min());
    EXPECT_EQ(SaturatingTicks(48h), std::chrono::duration_cast<Ticks>(48h));
}

TEST(LocalClock, TheDesktopClockFollowsTheSystemClockAndItsZoneRules) {
    auto desktop = LocalClock::MakeDesktop();
    const auto system = std::chrono::system_clock::now();
    EXPECT_LT(std::chrono::abs(desktop->NowUtc() - system), 5s);

    // The text is copied because setenv may invalidate the pointer getenv returned. After that the
    // pointer only tells an unset TZ from an empty one.
    const char* saved = std::getenv("TZ");
    const std::string previous = saved ? saved : "";
    // The sign in a TZ rule is reversed, so CET-1 is one hour ahead of UTC. M3.5.0 and M10.5.0
    // name the last Sundays of March and October, which puts January at one hour and July at two.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);  // a rule in the zone text: no zone files needed
    tzset();
    EXPECT_EQ(desktop->UtcOffsetAt(At("2026-01-15T12:00:00Z")), 1h);
    EXPECT_EQ(desktop->UtcOffsetAt(At("2026-07-15T12:00:00Z")), 2h);
    if (saved) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    // The C library keeps its zone data for the whole process, so it is read again here, or later
    // tests could run in this test's zone.
    tzset();
}

}  // namespace
}  // namespace engine
