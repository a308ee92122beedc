#pragma once
// SideFile: the small files the game keeps in the data folder beside the preferences store (the
// reminders' schedule). They are read with a size limit, never through a link (a link planted under
// the file's name is moved aside, its target untouched), and written whole to a temporary file that
// then replaces the old one, so a cut-off write never leaves half a file and never writes elsewhere.

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

struct SideFileRead {
    enum class Outcome {
        Absent,    // nothing under that name yet
        Read,      // `text` holds the file
        Refused,   // `why` says what is wrong; the file was moved to `asidePath` (empty if it could not be)
        Unusable,  // a folder, pipe or device under the name: left alone, `why` says what it is
    };
    Outcome outcome = Outcome::Absent;
    std::string text;
    std::string why;
    std::filesystem::path asidePath;
};

// Reads `file` if it is an ordinary file of at most `maxBytes`; a link or a bigger file is moved
// aside as a damaged one is (SetAside) and reported Refused.
SideFileRead ReadSideFile(const std::filesystem::path& file, std::uintmax_t maxBytes);

// Renames `file` next to itself with the time it was found ("notifications.json.corrupt-20261222-
// 201500"); a link is renamed itself, never what it points to. Empty when it could not be moved.
std::filesystem::path SetAside(const std::filesystem::path& file);

// Writes `text` to a fresh temporary file beside `file` and renames it over `file`. Empty on
// success, else why not (the old file is then as it was).
std::string WriteSideFile(const std::filesystem::path& file, const std::string& text);

}  // namespace engine
