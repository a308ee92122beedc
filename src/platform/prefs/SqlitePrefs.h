#pragma once
// The player's preferences kept in an SQLite file (the app opens "prefs.sqlite" in the data
// folder). Every write, or every transaction's writes together, go to the file in one commit at
// once, so a killed game keeps all it wrote and never half of a payment; reads are
// served from memory, loaded once at open. Nothing here ever throws at or stalls the game: a file
// that cannot be written for a while (read-only folder, full disk, another program's lock) still
// gives the player's values, and the writes it refused are saved as soon as it takes them again.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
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
    // Refused writes are tried again with the next write at least this long after the last try.
    static constexpr std::chrono::milliseconds kDefaultRetryAfter{1000};

    // Opens or creates `file`; its folder must exist. A file that is not a readable preferences
    // store (damaged, or holding tables, columns or types other than ours) is moved aside under a
    // name stamped with `now()` (see MoveAside) with one error logged naming both files, and the
    // store starts empty. A file that can be read but not written gives its values for this run,
    // with one error logged; a file that cannot even be read is never written over.
    explicit SqlitePrefs(std::filesystem::path file, WallClock now = std::chrono::system_clock::now);
    // Saves what the file refused so far, waiting up to a second for another program's lock.
    ~SqlitePrefs() override;

    const std::filesystem::path& File() const { return file_; }
    void SetRetryAfter(std::chrono::milliseconds wait) { retryAfter_ = wait; }
    // False while writes reach memory only, the file being unusable for now.
    bool IsPersistent() const { return upsert_ != nullptr && unsaved_.empty(); }

protected:
    // Saves at once; a refused save is logged (once until saving works again) and the value kept
    // in memory, to be saved with the next write that finds the file usable.
    void Store(const std::string& key, PrefValue value) override;
    void Erase(const std::string& key) override;
    void CommitTransaction() override;
    std::string Where() const override { return file_.string(); }

private:
    struct OpenProblem {
        bool unreadable;  // the bytes are at fault, not the disk or the system
        std::string reason;
    };

    struct Loaded {
        std::vector<std::pair<std::string, PrefValue>> values;
        std::vector<std::string> skippedRows;  // error lines, logged once the file is accepted
        bool complete = false;                 // every row of the file was read
    };

    std::optional<OpenProblem> OpenAndLoad();
    std::optional<OpenProblem> OpenAndRead(Loaded& loaded);
    std::optional<OpenProblem> ReadStore(Loaded& loaded);
    std::optional<OpenProblem> CheckSchema(bool& hasTable);
    std::optional<OpenProblem> ReadRows(Loaded& loaded);
    std::optional<OpenProblem> PrepareForWrites();
    std::optional<OpenProblem> Abandon(bool unreadable, std::string reason);
    std::optional<OpenProblem> AbandonOnFailure();
    bool LoadReadOnly(Loaded& loaded);
    void Accept(Loaded& loaded);
    void RecoverFromUnreadable(const std::string& reason, std::chrono::system_clock::time_point now);
    void LogMemoryOnly(const std::string& reason) const;
    void SaveUnsaved(bool evenBeforeRetryTime);
    bool SaveAll(std::string& refusal);
    bool Save(const std::string& key, const PrefValue& value);

    std::filesystem::path file_;
    SqliteConnection connection_;
    SqliteStatement upsert_;
    bool mayWrite_ = true;  // false when the file's values could not be read: never write over them
    std::set<std::string> unsaved_;
    bool refusalLogged_ = false;
    std::chrono::steady_clock::time_point retryAt_{};
    std::chrono::milliseconds retryAfter_ = kDefaultRetryAfter;
};

}  // namespace engine
