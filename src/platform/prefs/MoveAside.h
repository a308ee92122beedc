#pragma once
// Moves an unreadable preferences file out of the way without losing it: it is renamed next to
// itself with the time it was found, e.g. "prefs.sqlite.corrupt-20261222-201500", and its SQLite
// companions ("-wal", "-shm", "-journal") follow it under the same new name.

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

struct MoveAsideResult {
    bool moved = false;
    std::filesystem::path newPath;  // where the file now is (set once the file itself moved)
    std::string error;              // why the move failed, when moved is false
};

// The first name of the form "<file>.corrupt-YYYYMMDD-HHMMSS[-N]" (UTC, N counting from 2) that
// neither exists nor has companions on disk.
std::filesystem::path AsideName(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

// Renames `file` and any companions to AsideName(file, now). Never deletes or overwrites anything.
// On failure nothing is reported moved, even if the file itself went: its companions stayed
// behind, so a database must not be opened at the old name.
MoveAsideResult MoveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now);

}  // namespace engine
