#pragma once
// Where debug log lines go. The log hands every line to each installed sink; a sink decides how to
// show or keep it (console, file in the data folder, memory for tests).

#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    // Called on the main thread for every line while the sink is installed. The text is the line
    // exactly as logged, without a trailing newline; it is only valid during the call.
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

}  // namespace engine
