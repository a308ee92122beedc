/*
 * Write appends to one vector in logging order, and the queries scan it from the front without
 * changing it.
 */
#include "platform/log/MemorySink.h"

#include <algorithm>

namespace engine {

void MemorySink::Write(LogLevel level, std::string_view text) {
    // The text is copied because the view is only valid during this call.
    lines_.push_back({level, std::string(text)});
}

std::vector<std::string> MemorySink::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogLine& line : lines_) {
        if (line.level == level) texts.push_back(line.text);
    }
    return texts;
}

bool MemorySink::Contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) { return line.text == text; });
}

bool MemorySink::Contains(LogLevel level, std::string_view text) const {
    // LogLine's equality compares level and text together, so the same text at another level does
    // not match.
    return std::find(lines_.begin(), lines_.end(), LogLine{level, std::string(text)}) != lines_.end();
}

}  // namespace engine
