#pragma once
// Every file the game reads is checked first to be an ordinary file: a pipe, a device or a folder
// under a file's name would block a read for ever or make no sense as content.

#include <filesystem>
#include <string>

namespace engine {

// Empty when `file` is a regular file (or a link to one); otherwise why not, e.g. "no such file",
// "not a regular file (a pipe)".
std::string WhyNotARegularFile(const std::filesystem::path& file);

}  // namespace engine
