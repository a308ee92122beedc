#pragma once
// Keeps every debug log line in memory so tests can check the exact texts and levels the game
// logged. Usually installed for one test through ScopedLogCapture.

#include <string>
#include <string_view>
#include <vector>

#include "platform/log/LogSink.h"

namespace engine {

struct LogLine {
    LogLevel level;
    std::string text;

    bool operator==(const LogLine&) const = default;
};

class MemorySink : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;

    // Every line since construction or the last Clear(), oldest first.
    const std::vector<LogLine>& Lines() const { return lines_; }
    // The texts logged at one level, oldest first.
    std::vector<std::string> Texts(LogLevel level) const;
    // True if some line's text is exactly `text` (at any level, or at the given one).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
};

}  // namespace engine
