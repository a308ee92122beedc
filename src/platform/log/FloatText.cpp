#include "platform/log/FloatText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace engine {

std::string ShortestFloatText(float value) {
    char text[32];
#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
#else
    // The browser build's libc++ has no floating-point to_chars: the fewest significant digits
    // that read back exactly, nine at most for any float.
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) return text;
    }
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
#endif
}

}  // namespace engine
