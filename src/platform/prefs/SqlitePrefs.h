#pragma once
// The player's preferences kept in an SQLite file (the app opens "prefs.sqlite" in the data
// folder). Every write reaches the file on its own, so a killed game keeps all it wrote; reads are
// served from memory, loaded once at open. Nothing here ever throws at or stops the game.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/SqliteConnection.h"

namespace engine {

class SqlitePrefs : public MemoryPrefs {
public:
    static constexpr const char* DefaultFileName = "prefs.sqlite";
    using WallClock = std::function<std::chrono::system_clock::time_point()>;

    // Opens or creates `file`; its folder must exist. A file that is not a readable preferences
    // store is moved aside under a name stamped with `now()` (see MoveAside) with one error logged
    // naming both files, and the store starts empty. If the file cannot be used at all the error is
    // logged and this run's values live in memory only.
    explicit SqlitePrefs(std::filesystem::path file, WallClock now = std::chrono::system_clock::now);

    const std::filesystem::path& File() const { return file_; }
    // False when writes go to memory only for this run, the file being unusable.
    bool IsPersistent() const { return upsert_ != nullptr; }

protected:
    // Saves at once; a failed save logs an error naming the file and key, and the value is still
    // kept in memory for the rest of the run.
    void Store(const std::string& key, PrefValue value) override;

private:
    struct OpenProblem {
        bool unreadable;  // the bytes are at fault, not the disk or the system
        std::string reason;
    };

    struct Loaded {
        std::vector<std::pair<std::string, PrefValue>> values;
        std::vector<std::string> skippedRows;  // error lines, logged once the file is accepted
    };

    std::optional<OpenProblem> OpenAndLoad();
    std::optional<OpenProblem> OpenAndRead(Loaded& loaded);
    std::optional<OpenProblem> ReadRows(Loaded& loaded);
    std::optional<OpenProblem> Abandon(bool unreadable, std::string reason);
    std::optional<OpenProblem> AbandonOnFailure();
    void RecoverFromUnreadable(const std::string& reason, std::chrono::system_clock::time_point now);
    void LogMemoryOnly(const std::string& reason) const;
    void Save(const std::string& key, const PrefValue& value);

    std::filesystem::path file_;
    SqliteConnection connection_;
    SqliteStatement upsert_;
};

}  // namespace engine
