#include "platform/prefs/SqliteConnection.h"

#include <sqlite3.h>

namespace engine {

void SqliteStatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

namespace {

// A file name as an SQLite URI path: the characters URIs give a meaning are escaped.
std::string UriPath(const std::filesystem::path& file) {
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xF];
            uri += kHex[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri;
}

}  // namespace

bool SqliteConnection::OpenWith(const std::string& name, int flags) {
    Close();
    const int code = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        // The handle exists even when opening fails and carries the message.
        failure_ = {code, db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code)};
        Close();
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // Saves happen on the main thread during play: another program holding the file makes a save
    // fail at once and be retried later, never a frame stalled waiting for it.
    SetBusyTimeout(10);
    return true;
}

bool SqliteConnection::Open(const std::filesystem::path& file) {
    return OpenWith(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
}

bool SqliteConnection::OpenReadOnly(const std::filesystem::path& file) {
    return OpenWith(UriPath(file) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

void SqliteConnection::SetBusyTimeout(int milliseconds) {
    if (db_ != nullptr) sqlite3_busy_timeout(db_, milliseconds);
}

void SqliteConnection::Close() {
    if (db_ == nullptr) return;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteConnection::CloseWithoutCheckpoint() {
    if (db_ != nullptr) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
}

bool SqliteConnection::Run(const char* sql, std::string* firstText) {
    SqliteStatement statement = Prepare(sql);
    if (!statement) return false;
    if (firstText != nullptr) firstText->clear();
    bool firstRow = true;
    for (;;) {
        const Step step = StepOnce(statement.get());
        if (step == Step::Done) return true;
        if (step == Step::Failed) return false;
        if (firstRow && firstText != nullptr) {
            const unsigned char* text = sqlite3_column_text(statement.get(), 0);
            if (text != nullptr) firstText->assign(reinterpret_cast<const char*>(text));
        }
        firstRow = false;
    }
}

SqliteStatement SqliteConnection::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        RecordFailure();
        return nullptr;
    }
    return SqliteStatement(statement);
}

SqliteConnection::Step SqliteConnection::StepOnce(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    if (code == SQLITE_ROW) return Step::Row;
    if (code == SQLITE_DONE) return Step::Done;
    RecordFailure();
    return Step::Failed;
}

bool SqliteConnection::Execute(sqlite3_stmt* statement) {
    Step step = StepOnce(statement);
    while (step == Step::Row) step = StepOnce(statement);
    // The failure is already recorded; reset only repeats its code.
    sqlite3_reset(statement);
    return step == Step::Done;
}

void SqliteConnection::RecordFailure() {
    failure_ = {sqlite3_extended_errcode(db_), sqlite3_errmsg(db_)};
}

}  // namespace engine
