/*
 * Classifies a path by its file type, following links, and words the reason when it is not a
 * regular file, so callers can put the text into their own errors.
 */
#include "platform/core/RegularFile.h"

namespace engine {
namespace {

const char* KindOf(std::filesystem::file_type type) {
    switch (type) {
        case std::filesystem::file_type::directory:
            return "a folder";
        case std::filesystem::file_type::fifo:
            return "a pipe";
        case std::filesystem::file_type::socket:
            return "a socket";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character:
            return "a device";
        default:
            return "something else";
    }
}

}  // namespace

std::string WhyNotARegularFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // Must be tested before `error`: a missing path can also set the error code, and would then be
    // reported as a failed look.
    if (status.type() == std::filesystem::file_type::not_found) return "no such file";
    if (error) return "cannot look at the file: " + error.message();
    if (status.type() == std::filesystem::file_type::regular) return "";
    return std::string("not a regular file (") + KindOf(status.type()) + ")";
}

}  // namespace engine
