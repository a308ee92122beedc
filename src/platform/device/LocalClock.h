#pragma once
// LocalClock: the device's calendar clock, the one place the game learns the date. It answers the
// moment now in UTC and how far the local time zone stands from UTC at a given moment (daylight
// saving included). Day counts are taken between UTC moments, so a clock change for summer time or a
// flight across zones moves no day; the offset only matters for showing or storing local times.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/DeviceService.h"

namespace engine {

// 100-nanosecond ticks, the resolution of the stored date-time form.
using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
// A moment in UTC (the system clock's epoch, 1970-01-01 00:00:00 UTC).
using UtcMoment = std::chrono::time_point<std::chrono::system_clock, Ticks>;

// `moment` plus `span`, stopping at the first or last moment a UtcMoment can hold instead of
// wrapping round: a reminder a vast number of hours away is far off, never in the past.
UtcMoment SaturatingLater(UtcMoment moment, Ticks span);
// `hours` as ticks, the longest (or shortest) span the ticks hold when it is longer.
Ticks SaturatingTicks(std::chrono::hours hours);

class LocalClock : public DeviceService<LocalClock> {
public:
    virtual UtcMoment NowUtc() const = 0;
    // Local time minus UTC at `moment`: +1 h in Paris in winter, +2 h in summer, -5 h in New York.
    virtual std::chrono::seconds UtcOffsetAt(UtcMoment moment) const = 0;

    std::chrono::seconds UtcOffsetNow() const { return UtcOffsetAt(NowUtc()); }

    // The desktop one reads the system clock and the system's time zone (TZ, /etc/localtime).
    static std::unique_ptr<LocalClock> MakeDesktop();
};

// A clock that stands where it is set and moves only when told (tests), or runs on from the set
// moment with an elapsed-seconds source (a run started with a chosen date). Its zone is a fixed
// offset, optionally with changes from given moments on (summer time, a flight to another zone).
class SettableLocalClock : public LocalClock {
public:
    struct ZoneChange {
        UtcMoment from;  // the offset below holds from this moment on
        std::chrono::seconds offset;
    };

    explicit SettableLocalClock(UtcMoment now, std::chrono::seconds offset = std::chrono::seconds{0});

    UtcMoment NowUtc() const override;
    std::chrono::seconds UtcOffsetAt(UtcMoment moment) const override;

    void Set(UtcMoment now);
    // Moves the clock by `by`, forward or back.
    void Advance(std::chrono::seconds by);
    // The zone's offset from now on, as after a flight; earlier moments keep their offsets.
    void MoveToZone(std::chrono::seconds offset);
    // The offset before any change, and the changes (kept in order of their moments).
    void SetZone(std::chrono::seconds baseOffset, std::vector<ZoneChange> changes);
    // From now on the clock also runs with `elapsedSeconds()` (seconds since some start, never
    // decreasing), counted from the value it has at this call.
    void RunWith(std::function<double()> elapsedSeconds);

private:
    UtcMoment set_;
    std::function<double()> elapsed_;
    double elapsedAtSet_ = 0.0;
    std::chrono::seconds baseOffset_;
    std::vector<ZoneChange> changes_;
};

// A local date and time with its offset, as "2026-12-24T09:30:00+01:00" (or "...Z" for UTC; the
// seconds may be left out). Nullopt when the text is not that form or names no real date.
struct LocalMomentText {
    UtcMoment utc;
    std::chrono::seconds offset;
};
std::optional<LocalMomentText> ParseLocalMoment(const std::string& text);

}  // namespace engine
