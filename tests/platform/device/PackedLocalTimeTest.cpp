#include <gtest/gtest.h>

#include "platform/device/PackedLocalTime.h"

namespace engine {
namespace {

UtcMoment At(const char* text) {
    return ParseLocalMoment(text)->utc;
}

TEST(PackedLocalTime, AMomentPacksToTheNegativeLocalFormAndBack) {
    // 2026-12-24 09:00 UTC is 639336996000000000 ticks from the year 1, with the local mark on top.
    EXPECT_EQ(PackLocalTime(At("2026-12-24T09:00:00Z")), -8584035040854775808ll);
    EXPECT_EQ(WritePackedLocalTime(At("2026-12-24T09:00:00Z")), "-8584035040854775808");
    for (const char* text : {"2026-12-24T10:00:00+01:00", "1999-12-31T23:59:59Z", "0001-01-01T00:00:00Z",
                             "9999-12-31T23:59:59Z", "2026-03-29T02:30:00+02:00"}) {
        const UtcMoment moment = At(text);
        EXPECT_LT(PackLocalTime(moment), 0) << text;
        EXPECT_EQ(ReadPackedLocalTime(WritePackedLocalTime(moment)), moment) << text;
    }
}

TEST(PackedLocalTime, TheZoneIsNotStoredSoTheSameInstantReadsBackAnywhere) {
    EXPECT_EQ(PackLocalTime(At("2026-12-24T10:00:00+01:00")), PackLocalTime(At("2026-12-24T04:00:00-05:00")));
}

TEST(PackedLocalTime, AMomentJustAfterTheYearOneInAZoneAheadOfUtcWrapsRoundAndReads) {
    // Local midnight of the year 1 in a zone one hour ahead is before the year 1 in UTC.
    const UtcMoment early = At("0001-01-01T00:00:00+01:00");
    const int64_t packed = PackLocalTime(early);
    EXPECT_EQ(static_cast<uint64_t>(packed) & 0x3FFF'FFFF'FFFF'FFFFull, (1ull << 62) - 36'000'000'000ull);
    EXPECT_EQ(UnpackLocalTime(packed), early);
}

TEST(PackedLocalTime, AnythingElseIsRefused) {
    const char* damaged[] = {
        "",
        "yesterday",
        "-8584035040854775808 ",
        " -8584035040854775808",
        "+8584035040854775808",
        "-85840350408547758080",  // beyond 64 bits
        "639336996000000000",     // a count without the local mark
        "5251023014427387904",    // marked as UTC, not local
        "-6067993060854775808",   // local, but past the year 9999
        "-",
        "1.5",
    };
    for (const char* text : damaged) EXPECT_FALSE(ReadPackedLocalTime(text)) << text;
}

}  // namespace
}  // namespace engine
