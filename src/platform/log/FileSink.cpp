#include "platform/log/FileSink.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/log/Log.h"

namespace engine {

FileSink::FileSink(const std::filesystem::path& file) : file_(file), stream_(std::fopen(file.c_str(), "a")) {
    if (!stream_)
        Log::Error("log: cannot open " + file_.string() + " for appending: " + std::strerror(errno));
}

void FileSink::Write(LogLevel level, std::string_view text) {
    if (!stream_) return;
    if (level == LogLevel::Error) std::fputs("ERROR ", stream_.get());
    std::fwrite(text.data(), 1, text.size(), stream_.get());
    std::fputc('\n', stream_.get());
    std::fflush(stream_.get());
}

}  // namespace engine
