#pragma once
// Reading an enumeration field from scene JSON by its member name ("Sliced"), so authored files
// say what they mean; the integer value is accepted too. Each enum's codec lists its names once.

#include <initializer_list>
#include <string>
#include <utility>

#include "platform/core/FieldCodec.h"

namespace engine {

template <typename T>
void ReadEnumByName(const nlohmann::json& value, LoadContext& ctx, T& out,
                    std::initializer_list<std::pair<const char*, T>> names) {
    if (value.is_number_integer()) {
        const int n = value.get<int>();
        for (const auto& [name, member] : names) {
            if (static_cast<int>(member) == n) {
                out = member;
                return;
            }
        }
    } else if (value.is_string()) {
        for (const auto& [name, member] : names) {
            if (value.get<std::string>() == name) {
                out = member;
                return;
            }
        }
    }
    std::string expected;
    for (const auto& [name, member] : names)
        expected += (expected.empty() ? "\"" : ", \"") + std::string(name) + "\"";
    ctx.Fail("expected one of " + expected + ", got " + Excerpt(value));
}

}  // namespace engine
