#pragma once
// Appends the debug log to a file (the app puts it in the data folder), one line per entry, error
// lines led by "ERROR ". Every line is flushed as it is written, so a killed game leaves its last
// words in the file.

#include <cstdio>
#include <filesystem>
#include <memory>

#include "platform/log/LogSink.h"

namespace engine {

class FileSink : public LogSink {
public:
    static constexpr const char* DefaultFileName = "debug.log";

    // Opens `file` for appending, creating it if needed. If it cannot be opened the sink logs one
    // error through the other installed sinks and then drops every line; IsOpen() tells.
    explicit FileSink(const std::filesystem::path& file);

    bool IsOpen() const { return stream_ != nullptr; }
    const std::filesystem::path& File() const { return file_; }
    void Write(LogLevel level, std::string_view text) override;

private:
    struct Closer {
        void operator()(std::FILE* stream) const { std::fclose(stream); }
    };

    std::filesystem::path file_;
    std::unique_ptr<std::FILE, Closer> stream_;
};

}  // namespace engine
