/*
 * Turns JSON values into numbers, vectors and colours. Bad shapes and ranges go to ctx.Fail, which
 * throws, so the code after a check can rely on it, and the vector and colour readers assign their
 * output only once the whole value has passed.
 */
#include "platform/core/FieldCodec.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// The size of the result tells the caller which optional trailing numbers were given.
std::vector<float> Numbers(const nlohmann::json& value, LoadContext& ctx, size_t minCount, size_t maxCount) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) {
        ctx.Fail("expected a list of " + std::to_string(minCount) + " to " + std::to_string(maxCount) +
                 " numbers, got " + Excerpt(value));
    }
    std::vector<float> out;
    for (const auto& v : value) {
        if (!v.is_number()) ctx.Fail("expected numbers, got " + Excerpt(value));
        out.push_back(static_cast<float>(ReadRealNumber(v, ctx, true)));
    }
    return out;
}

}  // namespace

// Both bounds are inclusive. A number written as 3.0 is refused, because the JSON library stores
// it as floating point.
long long ReadWholeNumber(const nlohmann::json& value, LoadContext& ctx, long long min, long long max) {
    const std::string range = std::to_string(min) + " to " + std::to_string(max);
    if (!value.is_number_integer()) ctx.Fail("expected an integer from " + range + ", got " + Excerpt(value));
    // Unsigned values are compared before conversion: one above the long long range would
    // otherwise turn negative and could slip past the max check.
    if (value.is_number_unsigned()) {
        const unsigned long long number = value.get<unsigned long long>();
        // A negative max is tested first, since its cast to unsigned would give a huge limit.
        if (max < 0 || number > static_cast<unsigned long long>(max)) {
            ctx.Fail("expected an integer from " + range + ", got " + Excerpt(value));
        }
        return static_cast<long long>(number);
    }
    const long long number = value.get<long long>();
    if (number < min || number > max)
        ctx.Fail("expected an integer from " + range + ", got " + Excerpt(value));
    return number;
}

double ReadRealNumber(const nlohmann::json& value, LoadContext& ctx, bool asFloat) {
    if (!value.is_number()) ctx.Fail("expected a number, got " + Excerpt(value));
    const double number = value.get<double>();
    // Converting a double beyond FLT_MAX to float is undefined, so 1e39 fails when asFloat is set
    // but passes as a double.
    if (!std::isfinite(number) || (asFloat && std::fabs(number) > FLT_MAX)) {
        ctx.Fail("expected a number within range, got " + Excerpt(value));
    }
    return number;
}

void FieldCodec<Vec2>::Read(const nlohmann::json& value, LoadContext& ctx, Vec2& out) {
    auto n = Numbers(value, ctx, 2, 2);
    out = {n[0], n[1]};
}

void FieldCodec<Vec3>::Read(const nlohmann::json& value, LoadContext& ctx, Vec3& out) {
    auto n = Numbers(value, ctx, 2, 3);
    out = {n[0], n[1], n.size() > 2 ? n[2] : 0.0f};
}

void FieldCodec<Color>::Read(const nlohmann::json& value, LoadContext& ctx, Color& out) {
    if (value.is_string()) {
        std::string hex = value.get<std::string>();
        bool ok = hex.size() == 7 || hex.size() == 9;
        ok = ok && hex[0] == '#' && hex.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (!ok) ctx.Fail("expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\", got " + Excerpt(value));
        // For "#FF8000" the offsets 1, 3 and 5 give 255, 128 and 0, and alpha defaults to 255. The
        // digits were checked above, so strtol meets nothing but hex.
        auto byte = [&](size_t at) {
            return static_cast<int>(std::strtol(hex.substr(at, 2).c_str(), nullptr, 16));
        };
        out = Color::FromBytes(byte(1), byte(3), byte(5), hex.size() == 9 ? byte(7) : 255);
        return;
    }
    auto n = Numbers(value, ctx, 3, 4);
    out = {n[0], n[1], n[2], n.size() > 3 ? n[3] : 1.0f};
}

}  // namespace engine
