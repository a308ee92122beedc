/*
 * Opens the log once in the constructor and keeps the stream for every later Write; a failed open
 * leaves it null, which turns Write into a no-op.
 */
#include "platform/log/FileSink.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/core/RegularFile.h"
#include "platform/log/Log.h"

namespace engine {

namespace {

// A pipe or device under the log's name would block the open, or every write, for ever.
std::FILE* OpenForAppending(const std::filesystem::path& file, std::string& why) {
    std::error_code ignored;
    // A failed check counts as no file, leaving fopen to report the reason. An empty why means the
    // open may go ahead.
    if (std::filesystem::exists(file, ignored)) why = WhyNotARegularFile(file);
    if (!why.empty()) return nullptr;
    std::FILE* stream = std::fopen(file.c_str(), "a");
    if (!stream) why = std::strerror(errno);
    return stream;
}

}  // namespace

FileSink::FileSink(const std::filesystem::path& file) : file_(file) {
    std::string why;
    stream_.reset(OpenForAppending(file, why));
    if (!stream_) Log::Error("log: cannot open " + file_.string() + " for appending: " + why);
}

void FileSink::Write(LogLevel level, std::string_view text) {
    if (!stream_) return;
    if (level == LogLevel::Error) std::fputs("ERROR ", stream_.get());
    // Written by length, because a string_view need not end in a null character.
    std::fwrite(text.data(), 1, text.size(), stream_.get());
    std::fputc('\n', stream_.get());
    std::fflush(stream_.get());
}

}  // namespace engine
