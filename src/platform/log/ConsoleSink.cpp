#include "platform/log/ConsoleSink.h"

#include <cstdio>

namespace engine {

void ConsoleSink::Write(LogLevel level, std::string_view text) {
    std::FILE* stream = level == LogLevel::Error ? stderr : stdout;
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
    // Errors are unbuffered already; flushing info lines too keeps both streams in the order the
    // lines were logged when they share one terminal.
    if (level == LogLevel::Info) std::fflush(stream);
}

}  // namespace engine
