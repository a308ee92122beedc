/*
 * Converts by shifting the tick count between the 1970 and year 1 epochs and setting or checking
 * the top bits. The text forms wrap the number forms.
 */
#include "platform/device/PackedLocalTime.h"

#include <charconv>

namespace engine {
namespace {

constexpr uint64_t kLocalMark = 0x8000'0000'0000'0000ull;
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000ll;  // 2^62
constexpr int64_t kTicksPerDay = 864'000'000'000ll;
constexpr int64_t kTicksTo1970 = 621'355'968'000'000'000ll;  // from 0001-01-01 to 1970-01-01
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999ll;   // 9999-12-31 23:59:59.9999999

}  // namespace

int64_t PackLocalTime(UtcMoment moment) {
    int64_t ticks = moment.time_since_epoch().count() + kTicksTo1970;
    if (ticks < 0) ticks += kTicksCeiling;
    // 1970-01-01 packs to -2^63 + 621355968000000000 = -8602016068854775808.
    return static_cast<int64_t>((static_cast<uint64_t>(ticks) & kTicksMask) | kLocalMark);
}

std::optional<UtcMoment> UnpackLocalTime(int64_t packed) {
    const auto bits = static_cast<uint64_t>(packed);
    // The top two bits must be exactly 10; other kinds of stored time are refused.
    if ((bits & 0xC000'0000'0000'0000ull) != kLocalMark) return std::nullopt;
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    // Only the last day below 2^62 is read as negative. kMaxTicks lies far below that, so no valid
    // date is mistaken for a wrapped one.
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;  // a wrapped count from the year 1
    if (ticks < -kTicksPerDay || ticks > kMaxTicks) return std::nullopt;
    return UtcMoment{Ticks{ticks - kTicksTo1970}};
}

std::string WritePackedLocalTime(UtcMoment moment) {
    return std::to_string(PackLocalTime(moment));
}

std::optional<UtcMoment> ReadPackedLocalTime(const std::string& text) {
    int64_t packed = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, packed);
    // Trailing characters leave stop short of end, and a number too large for 64 bits sets error.
    if (text.empty() || error != std::errc() || stop != end || text[0] == '+') return std::nullopt;
    return UnpackLocalTime(packed);
}

}  // namespace engine
