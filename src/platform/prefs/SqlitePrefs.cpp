#include "platform/prefs/SqlitePrefs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fstream>
#include <utility>
#include <vector>

#include "platform/core/RegularFile.h"
#include "platform/device/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/prefs/MoveAside.h"
#include "platform/prefs/StorageNotices.h"

namespace engine {
namespace {

// The value column has no declared type, so SQLite keeps each value's own storage class: INTEGER,
// REAL or TEXT is the key's type. SQLite turns a NaN double into NULL, so NULL means a NaN float.
constexpr const char* CreateTable = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* SchemaObjects = "SELECT type, name FROM sqlite_schema";
constexpr const char* PrefsColumns = "SELECT name, type, \"notnull\", pk FROM pragma_table_info('prefs')";
constexpr const char* SelectAll = "SELECT key, value FROM prefs";
constexpr const char* Upsert =
    "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";

// Waiting this long for another program's lock is acceptable once, while the game starts.
constexpr int kStartupBusyMs = 1000;
constexpr int kPlayBusyMs = 10;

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

SqlitePrefs::~SqlitePrefs() {
    // The game is closing: a lock held a moment longer must not cost the player what is waiting.
    if (!unsaved_.empty() && connection_.IsOpen()) connection_.SetBusyTimeout(kStartupBusyMs);
    SaveUnsaved(true);
}

std::optional<SqlitePrefs::OpenProblem> SqlitePrefs::OpenAndLoad() {
    Loaded loaded;
    std::optional<OpenProblem> problem = OpenAndRead(loaded);
    if (problem && problem->unreadable) return problem;
    std::error_code ignored;
    const bool onDisk = std::filesystem::exists(file_, ignored);
    // A pipe or folder under the file's name must not be opened at all: opening a pipe waits for ever.
    if (problem && !loaded.complete && onDisk && WhyNotARegularFile(file_).empty()) {
        // The folder may refuse what reading in place needs (a lock file, the write-ahead log's
        // index); the file itself can still be read as it is.
        Loaded readOnly;
        if (LoadReadOnly(readOnly)) {
            loaded = std::move(readOnly);
        } else if (readOnly.complete) {
            return OpenProblem{true, problem->reason};
        }
    }
    if (problem && !loaded.complete && onDisk) mayWrite_ = false;
    Accept(loaded);
    if (problem && mayWrite_) {
        // Said once by the caller; saves are tried again from the next write on.
        refusalLogged_ = true;
        retryAt_ = std::chrono::steady_clock::now() + retryAfter_;
    }
    return problem;
}

void SqlitePrefs::Accept(Loaded& loaded) {
    for (auto& [key, value] : loaded.values) MemoryPrefs::Store(key, std::move(value));
    for (const std::string& line : loaded.skippedRows) Log::Error(line);
}

std::optional<SqlitePrefs::OpenProblem> SqlitePrefs::OpenAndRead(Loaded& loaded) {
    // Judged before SQLite opens it: SQLite would take a stray "-wal" next to a file without a
    // header for its own log and rewrite the "-shm", and a bad file is to be moved aside as found.
    std::error_code ignored;
    if (std::filesystem::exists(file_, ignored)) {
        if (std::string why = WhyNotARegularFile(file_); !why.empty()) return OpenProblem{false, why};
    }
    if (!StartsLikeADatabase(file_)) return OpenProblem{true, "it does not start with the SQLite header"};
    if (!connection_.Open(file_)) return Abandon(false, connection_.LastFailure().message);
    if (std::optional<OpenProblem> problem = ReadStore(loaded)) return problem;
    return PrepareForWrites();
}

// Nothing is written before the file has read well from end to end. quick_check walks every page
// now, so damage shows at open rather than as values lost one by one later.
std::optional<SqlitePrefs::OpenProblem> SqlitePrefs::ReadStore(Loaded& loaded) {
    connection_.SetBusyTimeout(kStartupBusyMs);
    std::string check;
    if (!connection_.Run("PRAGMA quick_check", &check)) return AbandonOnFailure();
    if (check != "ok") return Abandon(true, "integrity check says: " + check);
    bool hasTable = false;
    if (std::optional<OpenProblem> problem = CheckSchema(hasTable)) return problem;
    if (hasTable) {
        if (std::optional<OpenProblem> problem = ReadRows(loaded)) return problem;
    }
    connection_.SetBusyTimeout(kPlayBusyMs);
    loaded.complete = true;
    return std::nullopt;
}

// Only the one table this store makes may be there, with exactly its columns: values read from a
// table of another kind would come back as defaults and then be written over.
std::optional<SqlitePrefs::OpenProblem> SqlitePrefs::CheckSchema(bool& hasTable) {
    SqliteStatement objects = connection_.Prepare(SchemaObjects);
    if (!objects) return AbandonOnFailure();
    hasTable = false;
    SqliteConnection::Step step;
    while ((step = connection_.StepOnce(objects.get())) == SqliteConnection::Step::Row) {
        const std::string type = ColumnText(objects.get(), 0);
        const std::string name = ColumnText(objects.get(), 1);
        if (type == "table" && name == "prefs") {
            hasTable = true;
        } else if (!(type == "index" && name == "sqlite_autoindex_prefs_1")) {
            return Abandon(true, "it holds an unexpected " + type + " \"" + name + "\"");
        }
    }
    if (step == SqliteConnection::Step::Failed) return AbandonOnFailure();
    if (!hasTable) return std::nullopt;
    SqliteStatement columns = connection_.Prepare(PrefsColumns);
    if (!columns) return AbandonOnFailure();
    std::string shape;
    while ((step = connection_.StepOnce(columns.get())) == SqliteConnection::Step::Row) {
        shape += ColumnText(columns.get(), 0) + " " + ColumnText(columns.get(), 1) + " " +
                 ColumnText(columns.get(), 2) + " " + ColumnText(columns.get(), 3) + ";";
    }
    if (step == SqliteConnection::Step::Failed) return AbandonOnFailure();
    if (shape != "key TEXT 1 1;value  0 0;") {
        return Abandon(true, "its prefs table has other columns than key and an untyped value");
    }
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

// A write returns once its commit is in the write-ahead log, which lives in the OS's file cache
// even if the game is killed the next instant; only a power cut can drop the last few commits, and
// losing those is acceptable. So WAL needs no fsync per write (synchronous=NORMAL).
std::optional<SqlitePrefs::OpenProblem> SqlitePrefs::PrepareForWrites() {
    if (!connection_.Run("PRAGMA journal_mode=WAL") || !connection_.Run("PRAGMA synchronous=NORMAL") ||
        !connection_.Run(CreateTable)) {
        return AbandonOnFailure();
    }
    upsert_ = connection_.Prepare(Upsert);
    if (!upsert_) return AbandonOnFailure();
    return std::nullopt;
}

bool SqlitePrefs::LoadReadOnly(Loaded& loaded) {
    if (!connection_.OpenReadOnly(file_)) return false;
    const std::optional<OpenProblem> problem = ReadStore(loaded);
    if (problem && problem->unreadable) loaded.complete = true;  // read, and found damaged
    connection_.CloseWithoutCheckpoint();
    return !problem;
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
        // Whatever it holds stays where it is, untouched.
        mayWrite_ = false;
        LogMemoryOnly("it is unreadable (" + reason + ") and could not be moved aside: " + aside.error);
        return;
    }
    Log::Error("prefs: " + file_.string() + " is unreadable (" + reason + "); moved it to " +
               aside.newPath.string() + " and started with empty preferences");
    StorageNotices::Report(StorageNotice::DamagedFileSetAside);
    ScheduleDataFolderSave();
    if (std::optional<OpenProblem> problem = OpenAndLoad()) LogMemoryOnly(problem->reason);
}

void SqlitePrefs::LogMemoryOnly(const std::string& reason) const {
    StorageNotices::Report(StorageNotice::StorageUnavailable);
    if (!mayWrite_) {
        Log::Error("prefs: cannot use " + file_.string() + ": " + reason +
                   "; it is left as it is and preferences are kept in memory only for this run");
        return;
    }
    Log::Error("prefs: cannot use " + file_.string() + " for saving: " + reason +
               "; the values it holds are used, new ones are kept in memory and saved once it takes them");
}

void SqlitePrefs::Store(const std::string& key, PrefValue value) {
    MemoryPrefs::Store(key, std::move(value));
    if (!mayWrite_) return;
    unsaved_.insert(key);
    if (!InTransaction()) SaveUnsaved(false);
}

void SqlitePrefs::Erase(const std::string& key) {
    MemoryPrefs::Erase(key);
    unsaved_.erase(key);
}

void SqlitePrefs::CommitTransaction() {
    SaveUnsaved(false);
}

void SqlitePrefs::SaveUnsaved(bool evenBeforeRetryTime) {
    if (unsaved_.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    if (!evenBeforeRetryTime && retryAfter_.count() > 0 && now < retryAt_) return;
    std::string refusal;
    if (!upsert_ && (!connection_.Open(file_) || PrepareForWrites())) {
        refusal = connection_.LastFailure().message;
    }
    if (refusal.empty() && SaveAll(refusal)) {
        unsaved_.clear();
        ScheduleDataFolderSave();
    }
    if (!refusal.empty()) {
        retryAt_ = now + retryAfter_;
        if (!refusalLogged_) {
            Log::Error("prefs: " + file_.string() + ": " + refusal +
                       "; values are kept for this run and saved once the file takes them");
            StorageNotices::Report(StorageNotice::SaveRefused);
            refusalLogged_ = true;
        }
        return;
    }
    if (refusalLogged_) {
        Log::Info("prefs: " + file_.string() + " takes writes again; every value kept meanwhile is saved");
        StorageNotices::Report(StorageNotice::SavingResumed);
        refusalLogged_ = false;
    }
}

bool SqlitePrefs::Save(const std::string& key, const PrefValue& value) {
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
    return saved;
}

// Everything waiting goes in one commit: it holds whole transactions only, so the file never keeps
// half of one. A refusal anywhere takes the whole commit back, and all of it stays waiting.
bool SqlitePrefs::SaveAll(std::string& refusal) {
    if (!connection_.Run("BEGIN IMMEDIATE")) {
        refusal = connection_.LastFailure().message;
        return false;
    }
    for (const std::string& key : unsaved_) {
        if (const PrefValue* value = Find(key); value != nullptr && !Save(key, *value)) {
            refusal = "could not save \"" + key + "\": " + connection_.LastFailure().message;
            break;
        }
    }
    if (refusal.empty() && connection_.Run("COMMIT")) return true;
    if (refusal.empty()) refusal = "could not commit: " + connection_.LastFailure().message;
    connection_.Run("ROLLBACK");  // fails harmlessly when SQLite has already rolled back
    return false;
}

}  // namespace engine
