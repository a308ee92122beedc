#pragma once
// The game's debug log: two levels, info and error, reachable from anywhere through static calls.
// Lines go to whatever sinks are installed; with none installed nothing is printed, which keeps
// tests and tools quiet. The app installs the console and file sinks at start-up.

#include <memory>
#include <string_view>

#include "platform/log/LogSink.h"

namespace engine {

class Log {
public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    // The log shares ownership of the sink until it is removed. A sink may be added or removed
    // from inside a Write (its own included): a sink added during a line receives the next line
    // on, a sink removed during a line receives nothing more and stays alive until that call ends.
    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const LogSink& sink);
    static int SinkCount();
};

}  // namespace engine
