#pragma once
// The packed date-time form in which a phone's game keeps a local moment as one signed 64-bit
// number: the top bit marks a local time and the low 62 bits count 100-nanosecond ticks from
// 0001-01-01 00:00:00 UTC (a count that would be negative wraps round by 2^62), so the number reads
// negative. The zone is not stored: reading gives the same instant in whatever zone the phone is in.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/device/LocalClock.h"

namespace engine {

// The packed number for `moment`.
int64_t PackLocalTime(UtcMoment moment);
// The moment a packed number stands for; nullopt when it is not a local time or lies outside the
// years 1 to 9999.
std::optional<UtcMoment> UnpackLocalTime(int64_t packed);

// The packed number in decimal, as it is stored, and back; ReadPackedLocalTime accepts exactly
// what WritePackedLocalTime gives (an optional minus sign and digits, nothing else).
std::string WritePackedLocalTime(UtcMoment moment);
std::optional<UtcMoment> ReadPackedLocalTime(const std::string& text);

}  // namespace engine
