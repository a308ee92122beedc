#pragma once
// Authored texts carry marks such as {n} where a number goes; FillIn puts the value in.

#include <string>

namespace _0_Quarrion::Scripts {

inline std::string FillIn(std::string text, const std::string& mark, const std::string& value) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
    return text;
}

}  // namespace _0_Quarrion::Scripts
