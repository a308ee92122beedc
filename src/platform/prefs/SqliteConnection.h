#pragma once
// A small owner of one SQLite connection, used by the preferences file: opens and closes it, runs
// fixed statements and steps prepared ones, keeping SQLite's code and message of the last failure.
// Values never go into statement text; they travel as bound parameters.

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

struct SqliteFailure {
    int code = 0;  // SQLite's extended result code
    std::string message;
};

struct SqliteStatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;

class SqliteConnection {
public:
    enum class Step { Row, Done, Failed };

    SqliteConnection() = default;
    ~SqliteConnection() { Close(); }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    // Opens `file` for reading and writing, creating it if missing. Only the header is read here;
    // a file that is not a database shows up at the first statement.
    bool Open(const std::filesystem::path& file);
    // Opens `file` for reading only, taking it as it is on disk (no journal or log is looked at or
    // made): for a store whose folder cannot be written.
    bool OpenReadOnly(const std::filesystem::path& file);
    // How long a statement waits for another program's lock before failing with SQLITE_BUSY.
    void SetBusyTimeout(int milliseconds);
    bool IsOpen() const { return db_ != nullptr; }
    // Statements still alive keep the connection until they are destroyed (sqlite3_close_v2).
    void Close();
    // Closes without folding the write-ahead log into the main file, so a file judged unreadable
    // is left exactly as it was found.
    void CloseWithoutCheckpoint();

    // Prepares, runs to the end and finalises a fixed statement. If `firstText` is given it gets
    // column 0 of the first row ("" when there is none).
    bool Run(const char* sql, std::string* firstText = nullptr);
    // Null on failure. Owned by the caller; must not outlive this connection's use.
    SqliteStatement Prepare(const char* sql);
    Step StepOnce(sqlite3_stmt* statement);
    // Steps to the end, then resets the statement so it can be bound and run again.
    bool Execute(sqlite3_stmt* statement);

    const SqliteFailure& LastFailure() const { return failure_; }

private:
    bool OpenWith(const std::string& name, int flags);
    void RecordFailure();

    sqlite3* db_ = nullptr;
    SqliteFailure failure_;
};

}  // namespace engine
