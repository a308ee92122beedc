/*
 * Supplies a system clock and a settable one, tick arithmetic that stops at the ends of its range,
 * and a parser for written local moments. The settable clock works out its present as a set moment
 * plus the seconds its source has run since, so setting the time or changing the source also takes
 * a new base for that count. Its zone is a base offset and a list of changes sorted by moment, an
 * order the lookup relies on. The parser walks one cursor through the text with small readers that
 * step forward only on a match.
 */
#include "platform/device/LocalClock.h"

#include <algorithm>
#include <ctime>

namespace engine {
namespace {

class DesktopLocalClock : public LocalClock {
public:
    UtcMoment NowUtc() const override {
        return std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
    }
    std::chrono::seconds UtcOffsetAt(UtcMoment moment) const override {
        const std::time_t seconds =
            std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::seconds>(moment));
        std::tm local{};
        // Fills a struct of its own instead of the library's shared one. A null result, as for a
        // year that does not fit, makes the local time count as UTC.
        if (localtime_r(&seconds, &local) == nullptr) return std::chrono::seconds{0};
        return std::chrono::seconds{local.tm_gmtoff};
    }
};

}  // namespace

UtcMoment SaturatingLater(UtcMoment moment, Ticks span) {
    int64_t ticks = 0;
    // A sum overflows only when both sides have the same sign, so the sign of `span` alone tells
    // which end was passed.
    if (__builtin_add_overflow(moment.time_since_epoch().count(), span.count(), &ticks)) {
        return span.count() > 0 ? UtcMoment::max() : UtcMoment::min();
    }
    return UtcMoment(Ticks(ticks));
}

Ticks SaturatingTicks(std::chrono::hours hours) {
    constexpr int64_t kPerHour = std::chrono::duration_cast<Ticks>(std::chrono::hours(1)).count();
    int64_t ticks = 0;
    // An hour is 36,000,000,000 ticks, so the product fits up to about 256 million hours either
    // way.
    if (__builtin_mul_overflow(static_cast<int64_t>(hours.count()), kPerHour, &ticks)) {
        return hours.count() > 0 ? Ticks::max() : Ticks::min();
    }
    return Ticks(ticks);
}

std::unique_ptr<LocalClock> LocalClock::MakeDesktop() {
    return std::make_unique<DesktopLocalClock>();
}

SettableLocalClock::SettableLocalClock(UtcMoment now, std::chrono::seconds offset)
    : set_(now), baseOffset_(offset) {}

UtcMoment SettableLocalClock::NowUtc() const {
    if (!elapsed_) return set_;
    // A source that falls below its base counts as zero seconds, so the clock never reads earlier
    // than the set moment.
    const double ran = std::max(0.0, elapsed_() - elapsedAtSet_);
    return set_ + std::chrono::duration_cast<Ticks>(std::chrono::duration<double>(ran));
}

std::chrono::seconds SettableLocalClock::UtcOffsetAt(UtcMoment moment) const {
    std::chrono::seconds offset = baseOffset_;
    for (const ZoneChange& change : changes_) {
        // The changes are sorted, so the last one not later than `moment` wins and the first later
        // one ends the search.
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
    // The present is read before Set takes a new base. Set to 12:00:00 with 30 seconds run, an
    // advance of 60 gives 12:01:30 and the count restarts from zero.
    Set(NowUtc() + by);
}

void SettableLocalClock::MoveToZone(std::chrono::seconds offset) {
    const UtcMoment now = NowUtc();
    // Changes from now on belong to the zone being left. With them gone, the new entry is the
    // latest and can go at the end without sorting.
    std::erase_if(changes_, [&](const ZoneChange& change) { return change.from >= now; });
    changes_.push_back({now, offset});
}

void SettableLocalClock::SetZone(std::chrono::seconds baseOffset, std::vector<ZoneChange> changes) {
    baseOffset_ = baseOffset;
    changes_ = std::move(changes);
    // Stable, so of two changes at the same moment the one given later stays later and is the one
    // that holds.
    std::stable_sort(changes_.begin(), changes_.end(),
                     [](const ZoneChange& a, const ZoneChange& b) { return a.from < b.from; });
}

void SettableLocalClock::RunWith(std::function<double()> elapsedSeconds) {
    // Must come before the source is replaced: it banks the time run under the old one. An empty
    // source then leaves the clock standing at this moment.
    set_ = NowUtc();
    elapsed_ = std::move(elapsedSeconds);
    elapsedAtSet_ = elapsed_ ? elapsed_() : 0.0;
}

namespace {

// Reads exactly `count` decimal digits at `at` (no sign, no blank), moving past them.
bool Digits(const std::string& text, size_t& at, size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool Literal(const std::string& text, size_t& at, char expected) {
    if (at >= text.size() || text[at] != expected) return false;
    ++at;
    return true;
}

// "Z", or "+HH:MM" / "-HH:MM" up to 14 hours, to the end of the text.
std::optional<std::chrono::seconds> ReadOffset(const std::string& text, size_t at) {
    // `at` is at most the text's length here, since the readers never step past the end; compare
    // would throw beyond it.
    if (text.compare(at, std::string::npos, "Z") == 0) return std::chrono::seconds{0};
    if (at >= text.size() || (text[at] != '+' && text[at] != '-')) return std::nullopt;
    const bool west = text[at++] == '-';
    int hours = 0, minutes = 0;
    if (!Digits(text, at, 2, hours) || !Literal(text, at, ':') || !Digits(text, at, 2, minutes) ||
        at != text.size() || minutes > 59) {
        return std::nullopt;
    }
    const std::chrono::seconds offset = std::chrono::hours{hours} + std::chrono::minutes{minutes};
    if (offset > std::chrono::hours{14}) return std::nullopt;  // no zone lies further from UTC
    return west ? -offset : offset;
}

}  // namespace

std::optional<LocalMomentText> ParseLocalMoment(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    size_t at = 0;
    if (!Digits(text, at, 4, year) || !Literal(text, at, '-') || !Digits(text, at, 2, month) ||
        !Literal(text, at, '-') || !Digits(text, at, 2, day) || !Literal(text, at, 'T') ||
        !Digits(text, at, 2, hour) || !Literal(text, at, ':') || !Digits(text, at, 2, minute)) {
        return std::nullopt;
    }
    // The colon commits to seconds: "09:30:" without two digits is refused, while "09:30Z" goes
    // straight on to the offset.
    if (at < text.size() && text[at] == ':' && (++at, !Digits(text, at, 2, second))) return std::nullopt;
    const std::optional<std::chrono::seconds> offset = ReadOffset(text, at);
    if (!offset) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month(unsigned(month)),
                                           std::chrono::day(unsigned(day))};
    // The digit readers let through values such as month 13 or hour 99; ok() also refuses 30
    // February. A leap second written as 60 is refused too.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const auto local = std::chrono::sys_days{date} + std::chrono::hours{hour} + std::chrono::minutes{minute} +
                       std::chrono::seconds{second};
    // The fields were summed as if they were UTC, so the offset is taken away: 09:30 at +01:00 is
    // 08:30 UTC.
    return LocalMomentText{std::chrono::time_point_cast<Ticks>(local - *offset), *offset};
}

}  // namespace engine
