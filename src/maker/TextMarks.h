#pragma once
// Authored texts carry marks such as {n} where a number goes; FillIn puts the value in.

#include <filesystem>
#include <string>

namespace _0_Quarrion::Scripts {

inline std::string FillIn(std::string text, const std::string& mark, const std::string& value) {
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
    return text;
}

// A reason that names `file` by its whole path, with the file named as the player knows it instead:
// by its name (the log keeps where it was).
inline std::string WithFileName(const std::string& why, const std::string& file) {
    return file.empty() ? why : FillIn(why, file, std::filesystem::path(file).filename().string());
}

}  // namespace _0_Quarrion::Scripts
