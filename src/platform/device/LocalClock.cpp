/*
 * Supplies the current UTC time and the local offset, either from the system or from values set by
 * hand. The settable clock holds a base moment and, if given a source of elapsed seconds, adds
 * what has run since that base; changing the time moves moment and source reading together. Its
 * zone is a base offset plus changes kept sorted by start. ParseLocalMoment is independent of both
 * clocks.
 */
#include "platform/device/LocalClock.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

class DesktopLocalClock : public LocalClock {
public:
    UtcMoment NowUtc() const override {
        return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
    }
    // The offset is the one in force at `moment`, not now, so daylight saving follows the date
    // asked about. It is positive east of UTC: two hours ahead gives 7200.
    std::chrono::seconds UtcOffsetAt(UtcMoment moment) const override {
        const std::time_t seconds =
            std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::seconds>(moment));
        std::tm local{};
        if (localtime_r(&seconds, &local) == nullptr) return std::chrono::seconds{0};
        return std::chrono::seconds{local.tm_gmtoff};
    }
};

}  // namespace

std::unique_ptr<LocalClock> LocalClock::MakeDesktop() {
    return std::make_unique<DesktopLocalClock>();
}

SettableLocalClock::SettableLocalClock(UtcMoment now, std::chrono::seconds offset)
    : set_(now), baseOffset_(offset) {}

UtcMoment SettableLocalClock::NowUtc() const {
    if (!elapsed_) return set_;
    // A source that runs backwards cannot take the clock below set_.
    const double ran = std::max(0.0, elapsed_() - elapsedAtSet_);
    return set_ + std::chrono::duration_cast<Ticks>(std::chrono::duration<double>(ran));
}

std::chrono::seconds SettableLocalClock::UtcOffsetAt(UtcMoment moment) const {
    std::chrono::seconds offset = baseOffset_;
    for (const ZoneChange& change : changes_) {
        // Relies on the sorted order. A change applies from its exact start: with base 0 and 3600
        // from moment 100, 99 gives 0 and 100 gives 3600.
        if (change.from > moment) break;
        offset = change.offset;
    }
    return offset;
}

void SettableLocalClock::Set(UtcMoment now) {
    set_ = now;
    if (elapsed_) elapsedAtSet_ = elapsed_();
}

void SettableLocalClock::Advance(std::chrono::seconds by) {
    // NowUtc includes the time run and Set restarts that count, so nothing is added twice: base
    // 100, 5 run, advance 10 gives a base of 115.
    Set(NowUtc() + by);
}

void SettableLocalClock::MoveToZone(std::chrono::seconds offset) {
    const UtcMoment now = NowUtc();
    // Dropping changes from now on keeps the list sorted after the append; earlier ones stay, so
    // past moments keep their offsets.
    std::erase_if(changes_, [&](const ZoneChange& change) { return change.from >= now; });
    changes_.push_back({now, offset});
}

void SettableLocalClock::SetZone(std::chrono::seconds baseOffset, std::vector<ZoneChange> changes) {
    baseOffset_ = baseOffset;
    changes_ = std::move(changes);
    // Stable, so of two changes with the same start the one given last wins.
    std::stable_sort(changes_.begin(), changes_.end(),
                     [](const ZoneChange& a, const ZoneChange& b) { return a.from < b.from; });
}

void SettableLocalClock::RunWith(std::function<double()> elapsedSeconds) {
    // Must come before the source is replaced, as it counts the old source's time. A null source
    // then freezes the clock at this moment.
    set_ = NowUtc();
    elapsed_ = std::move(elapsedSeconds);
    elapsedAtSet_ = elapsed_ ? elapsed_() : 0.0;
}

// "2024-03-01T09:30+02:00" gives 07:30 UTC with an offset of 7200 seconds. Seconds may be left
// out, but a zone is required.
std::optional<LocalMomentText> ParseLocalMoment(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    const char* s = text.c_str();
    if (std::sscanf(s, "%4d-%2d-%2dT%2d:%2d%n", &year, &month, &day, &hour, &minute, &used) != 5) {
        return std::nullopt;
    }
    int more = 0;
    // %n is not counted in sscanf's result. If no number follows the colon, `used` stays put and
    // the zone test refuses the rest.
    if (s[used] == ':' && std::sscanf(s + used, ":%2d%n", &second, &more) == 1) used += more;
    std::chrono::seconds offset{0};
    const std::string zone = text.substr(static_cast<size_t>(used));
    if (zone != "Z") {
        int zoneHours = 0, zoneMinutes = 0, zoneUsed = 0;
        char sign = 0;
        // Comparing zoneUsed with the length refuses trailing text.
        if (std::sscanf(zone.c_str(), "%c%2d:%2d%n", &sign, &zoneHours, &zoneMinutes, &zoneUsed) != 3 ||
            (sign != '+' && sign != '-') || static_cast<size_t>(zoneUsed) != zone.size() || zoneHours > 14 ||
            zoneMinutes > 59) {
            return std::nullopt;
        }
        offset = std::chrono::hours{zoneHours} + std::chrono::minutes{zoneMinutes};
        if (sign == '-') offset = -offset;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day))};
    // date.ok() refuses days the month lacks, such as 30 February.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0) {
        return std::nullopt;
    }
    const auto local = std::chrono::sys_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
                       std::chrono::seconds{second};
    return LocalMomentText{std::chrono::time_point_cast<Ticks>(local - offset), offset};
}

}  // namespace engine
