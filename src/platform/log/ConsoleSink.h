#pragma once
// Prints the debug log to the terminal: info lines on standard output, error lines on standard
// error, each exactly as logged. Installed by the app; tests leave it out to stay quiet.

#include "platform/log/LogSink.h"

namespace engine {

class ConsoleSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override;
};

}  // namespace engine
