#include "platform/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/device/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/prefs/MoveAside.h"

namespace engine {
namespace {

// The value column has no declared type, so SQLite keeps each value's own storage class: INTEGER,
// REAL or TEXT is the key's type. SQLite turns a NaN double into NULL, so NULL means a NaN float.
constexpr const char* CreateTable = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* CountPrefsTables = "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'";
constexpr const char* SelectAll = "SELECT key, value FROM prefs";
constexpr const char* Upsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// Codes that say the file's contents are not a usable store, as opposed to the system refusing
// us (disk full, read-only, locked, out of memory), where moving the file aside would not help.
bool MeansUnreadable(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:  // a "prefs" table of another shape
        case SQLITE_MISMATCH:
            return true;
        default:
            return false;
    }
}

// An empty file is an empty database to SQLite; anything else must carry the header.
bool StartsLikeADatabase(const std::filesystem::path& file) {
    static constexpr char Header[] = "SQLite format 3";  // 16 bytes with its terminating zero
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;  // missing or unreadable: SQLite creates it or reports why
    char start[sizeof Header] = {};
    in.read(start, sizeof start);
    return in.gcount() == 0 ||
           (in.gcount() == sizeof start && std::equal(start, start + sizeof start, Header));
}

std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text != nullptr ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, column))) : "";
}

// The value of a loaded row, or nothing with `why` set when it cannot be one of ours.
std::optional<PrefValue> ReadValue(sqlite3_stmt* row, std::string& why) {
    switch (sqlite3_column_type(row, 1)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(row, 1);
            if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
            why = "integer " + std::to_string(value) + " does not fit in 32 bits";
            return std::nullopt;
        }
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(row, 1);
            if (!std::isfinite(value) || std::fabs(value) <= FLT_MAX) return static_cast<float>(value);
            why = "number " + std::to_string(value) + " is out of float range";
            return std::nullopt;
        }
        case SQLITE_TEXT:
            return ColumnText(row, 1);
        case SQLITE_NULL:
            return std::nanf("");
        default:
            why = "binary data is not a preference value";
            return std::nullopt;
    }
}

}  // namespace

SqlitePrefs::SqlitePrefs(std::filesystem::path file, WallClock now) : file_(std::move(file)) {
    const std::optional<OpenProblem> problem = OpenAndLoad();
    if (!problem) return;
    if (problem->unreadable) {
        RecoverFromUnreadable(problem->reason, now());
    } else {
        LogMemoryOnly(problem->reason);
    }
}

std::optional<SqlitePrefs::OpenProblem> SqlitePrefs::OpenAndLoad() {
    Loaded loaded;
    std::optional<OpenProblem> problem = OpenAndRead(loaded);
    if (problem && problem->unreadable) return problem;
    // Even a file the system will not let us write still gives the player's values for this run.
    for (auto& [key, value] : loaded.values) MemoryPrefs::Store(key, std::move(value));
    for (const std::string& line : loaded.skippedRows) Log::Error(line);
    return problem;
}

std::optional<SqlitePrefs::OpenProblem> SqlitePrefs::OpenAndRead(Loaded& loaded) {
    // Judged before SQLite opens it: SQLite would take a stray "-wal" next to a file without a
    // header for its own log and rewrite the "-shm", and a bad file is to be moved aside as found.
    if (!StartsLikeADatabase(file_)) return OpenProblem{true, "it does not start with the SQLite header"};
    if (!connection_.Open(file_)) return Abandon(false, connection_.LastFailure().message);
    // Nothing is written before the file has read well from end to end. quick_check walks every
    // page now, so damage shows at open rather than as values lost one by one later.
    std::string check;
    if (!connection_.Run("PRAGMA quick_check", &check)) return AbandonOnFailure();
    if (check != "ok") return Abandon(true, "integrity check says: " + check);
    std::string tables;
    if (!connection_.Run(CountPrefsTables, &tables)) return AbandonOnFailure();
    if (tables != "0") {
        if (std::optional<OpenProblem> problem = ReadRows(loaded)) return problem;
    }
    // A write returns once its commit is in the write-ahead log, which lives in the OS's file
    // cache even if the game is killed the next instant; only a power cut can drop the last few
    // commits, and losing those is acceptable. So WAL needs no fsync per write (synchronous=NORMAL).
    if (!connection_.Run("PRAGMA journal_mode=WAL") || !connection_.Run("PRAGMA synchronous=NORMAL") ||
        !connection_.Run(CreateTable)) {
        return AbandonOnFailure();
    }
    upsert_ = connection_.Prepare(Upsert);
    if (!upsert_) return AbandonOnFailure();
    return std::nullopt;
}

std::optional<SqlitePrefs::OpenProblem> SqlitePrefs::ReadRows(Loaded& loaded) {
    SqliteStatement select = connection_.Prepare(SelectAll);
    if (!select) return AbandonOnFailure();
    SqliteConnection::Step step;
    while ((step = connection_.StepOnce(select.get())) == SqliteConnection::Step::Row) {
        std::string key = ColumnText(select.get(), 0);
        std::string why;
        if (std::optional<PrefValue> value = ReadValue(select.get(), why)) {
            loaded.values.emplace_back(std::move(key), std::move(*value));
        } else {
            loaded.skippedRows.push_back("prefs: " + file_.string() + ": ignoring key \"" + key +
                                         "\": " + why);
        }
    }
    if (step == SqliteConnection::Step::Failed) return AbandonOnFailure();
    return std::nullopt;
}

std::optional<SqlitePrefs::OpenProblem> SqlitePrefs::Abandon(bool unreadable, std::string reason) {
    upsert_.reset();
    connection_.CloseWithoutCheckpoint();
    return OpenProblem{unreadable, std::move(reason)};
}

std::optional<SqlitePrefs::OpenProblem> SqlitePrefs::AbandonOnFailure() {
    const SqliteFailure failure = connection_.LastFailure();
    return Abandon(MeansUnreadable(failure.code), failure.message);
}

void SqlitePrefs::RecoverFromUnreadable(const std::string& reason,
                                        std::chrono::system_clock::time_point now) {
    const MoveAsideResult aside = MoveAside(file_, now);
    if (!aside.moved) {
        LogMemoryOnly("it is unreadable (" + reason + ") and could not be moved aside: " + aside.error);
        return;
    }
    Log::Error("prefs: " + file_.string() + " is unreadable (" + reason + "); moved it to " +
               aside.newPath.string() + " and started with empty preferences");
    ScheduleDataFolderSave();
    if (std::optional<OpenProblem> problem = OpenAndLoad()) LogMemoryOnly(problem->reason);
}

void SqlitePrefs::LogMemoryOnly(const std::string& reason) const {
    Log::Error("prefs: cannot use " + file_.string() + ": " + reason +
               "; preferences are kept in memory only for this run");
}

void SqlitePrefs::Store(const std::string& key, PrefValue value) {
    if (upsert_) Save(key, value);
    MemoryPrefs::Store(key, std::move(value));
}

void SqlitePrefs::Save(const std::string& key, const PrefValue& value) {
    sqlite3_stmt* upsert = upsert_.get();
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int* number = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert, 2, *number);
    } else if (const float* real = std::get_if<float>(&value)) {
        sqlite3_bind_double(upsert, 2, *real);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    const bool saved = connection_.Execute(upsert);
    // The bound texts belong to the caller; drop them before they go out of scope.
    sqlite3_clear_bindings(upsert);
    if (saved) {
        ScheduleDataFolderSave();
        return;
    }
    Log::Error("prefs: could not save \"" + key + "\" to " + file_.string() + ": " +
               connection_.LastFailure().message + "; the value is kept for this run only");
}

}  // namespace engine
