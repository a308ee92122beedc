/*
 * Renames a file to a free, time-stamped name beside it and then takes its companions along.
 * AsideName tries names until neither the candidate nor a companion of it exists, and MoveAside
 * does the renaming, main file first. Nothing reserves the chosen name between the check and the
 * rename.
 */
#include "platform/prefs/MoveAside.h"

#include <array>
#include <ctime>

namespace engine {
namespace {

constexpr std::array<const char*, 3> CompanionSuffixes = {"-wal", "-shm", "-journal"};

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    std::filesystem::path result = file;
    // Appends to the file name itself; the / operator would start a new path component.
    result += suffix;
    return result;
}

// UTC, so the names sort in the order the files were found whatever the time zone did meanwhile.
std::string Timestamp(std::chrono::system_clock::time_point now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// Counts dangling links too: a name taken by anything must not be reused.
bool OnDisk(const std::filesystem::path& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

bool NameIsFree(const std::filesystem::path& candidate) {
    if (OnDisk(candidate)) return false;
    // A rename can replace an existing file, so the names the companions will take must be free
    // too.
    for (const char* suffix : CompanionSuffixes) {
        if (OnDisk(WithSuffix(candidate, suffix))) return false;
    }
    return true;
}

}  // namespace

std::filesystem::path AsideName(const std::filesystem::path& file,
                                std::chrono::system_clock::time_point now) {
    const std::filesystem::path base = WithSuffix(file, ".corrupt-" + Timestamp(now));
    std::filesystem::path candidate = base;
    for (int counter = 2; !NameIsFree(candidate); ++counter) {
        // Built from base each time, so the counters do not pile up: "-2" is followed by "-3", not
        // "-2-3".
        candidate = WithSuffix(base, "-" + std::to_string(counter));
    }
    return candidate;
}

MoveAsideResult MoveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point now) {
    MoveAsideResult result;
    result.newPath = AsideName(file, now);
    std::error_code error;
    std::filesystem::rename(file, result.newPath, error);
    // The companions have not been touched yet, so a failure here leaves the whole set under its
    // old name.
    if (error) {
        result.newPath.clear();
        result.error = "cannot rename " + file.string() + ": " + error.message();
        return result;
    }
    for (const char* suffix : CompanionSuffixes) {
        const std::filesystem::path companion = WithSuffix(file, suffix);
        // Companions are often absent, which is no error.
        if (!OnDisk(companion)) continue;
        std::filesystem::rename(companion, WithSuffix(result.newPath, suffix), error);
        if (error) {
            // newPath stays set although moved is false, so the caller can tell where the main
            // file went.
            result.error = "moved " + file.string() + " to " + result.newPath.string() +
                           " but cannot rename " + companion.string() + ": " + error.message();
            return result;
        }
    }
    result.moved = true;
    return result;
}

}  // namespace engine
