#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "platform/log/ScopedLogCapture.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/prefs/StorageNotices.h"
#include "platform/prefs/TempFolder.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// A fixed time of discovery, 2026-12-22 20:15:00, which makes the name of a moved file
// predictable: Aside() spells the same moment as 20261222-201500.
const std::chrono::system_clock::time_point FoundAt =
    std::chrono::sys_days{std::chrono::year{2026} / 12 / 22} + 20h + 15min;

class SqlitePrefsTest : public ::testing::Test {
protected:
    SqlitePrefsTest() { StorageNotices::Reset(); }
    ~SqlitePrefsTest() override { StorageNotices::Reset(); }
    std::filesystem::path File() const { return folder_ / SqlitePrefs::DefaultFileName; }
    std::filesystem::path Aside() const { return folder_ / "prefs.sqlite.corrupt-20261222-201500"; }
    std::unique_ptr<SqlitePrefs> Open() const {
        return std::make_unique<SqlitePrefs>(File(), [] { return FoundAt; });
    }
    const MemorySink& Log() const { return log_.Sink(); }

    testing::TempFolder folder_;
    ScopedLogCapture log_;
};

TEST_F(SqlitePrefsTest, ReopeningKeepsEveryValueOverManySessions) {
    for (int session = 1; session <= 3; ++session) {
        auto prefs = Open();
        // The store of the previous pass was destroyed at the end of the loop body, so this value
        // was read from the file: 0 by default in session 1, then 1, then 2.
        EXPECT_EQ(prefs->GetInt("SessionCount"), session - 1);
        prefs->SetInt("SessionCount", session);
        for (int level = 1; level <= 50; ++level) {
            prefs->SetInt("Classic_Easy_StarsPrefs" + std::to_string(level), (level + session) % 4);
        }
        prefs->SetFloat("PlayedTime", prefs->GetFloat("PlayedTime") + 12.5f);
    }
    auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("SessionCount"), 3);
    EXPECT_EQ(prefs->GetInt("Classic_Easy_StarsPrefs50"), (50 + 3) % 4);
    EXPECT_EQ(prefs->GetFloat("PlayedTime"), 37.5f);
    EXPECT_TRUE(prefs->IsPersistent());
    EXPECT_THAT(Log().Lines(), IsEmpty());
}

TEST_F(SqlitePrefsTest, AWriteSurvivesTheProcessBeingKilledRightAfter) {
    // The store is opened only in the child until that has died, since an SQLite connection must
    // not be carried across fork().
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqlitePrefs prefs(File());
        prefs.SetInt("starsCount", 10);
        prefs.SetString("IsRated", "true");
        prefs.SetInt("DiamondsCount", 120);
        // SIGKILL cannot be caught and runs no destructors, so only what each Set call had already
        // handed to the system can be read back.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("starsCount"), 10);
    EXPECT_EQ(prefs->GetString("IsRated"), "true");
    EXPECT_EQ(prefs->GetInt("DiamondsCount"), 120);
}

// A real store with enough values to span several database pages.
void WriteRealStore(const std::filesystem::path& file) {
    // Destroyed on return, so the store is closed before a caller measures or cuts the file. The
    // 400 values alone take 24000 bytes.
    SqlitePrefs prefs(file);
    for (int i = 0; i < 400; ++i)
        prefs.SetString("BonusClaimed_" + std::to_string(i), std::string(60, 'a' + i % 26));
}

// One way to spoil a store file. apply gets a path where nothing exists yet and must create the
// file itself.
struct Damage {
    const char* name;
    std::function<void(const std::filesystem::path&)> apply;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class SqlitePrefsDamagedStore : public SqlitePrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(SqlitePrefsDamagedStore, IsMovedAsideIntactAndTheStoreStartsEmpty) {
    GetParam().apply(File());
    const std::string damaged = testing::ReadBytes(File());

    auto prefs = Open();

    EXPECT_TRUE(testing::ReadBytes(Aside()) == damaged) << "the damaged file changed on its way aside";
    EXPECT_THAT(Log().Lines(), ElementsAre(LogLine{LogLevel::Error, Log().Lines().at(0).text}));
    EXPECT_THAT(Log().Lines().at(0).text, AllOf(HasSubstr(File().string() + " is unreadable"),
                                                HasSubstr("moved it to " + Aside().string())));
    EXPECT_FALSE(prefs->HasKey("BonusClaimed_1"));
    EXPECT_TRUE(prefs->IsPersistent());
    EXPECT_THAT(StorageNotices::Take(), ElementsAre(StorageNotice::DamagedFileSetAside));

    prefs->SetInt("starsCount", 5);
    prefs = Open();
    EXPECT_EQ(prefs->GetInt("starsCount"), 5);
    EXPECT_EQ(Log().Lines().size(), 1u);
}

// A real store cut short, to the size `cut` gives for its full size.
void Truncate(const std::filesystem::path& file, const std::function<uintmax_t(uintmax_t)>& cut) {
    WriteRealStore(file);
    const uintmax_t size = std::filesystem::file_size(file);
    // resize_file() would lengthen a file that is smaller than its cut, so that is caught here.
    // The fixed cut of 3 * 4096 + 1000 needs a store of more than 13288 bytes.
    ASSERT_LT(cut(size), size);
    std::filesystem::resize_file(file, cut(size));
}

// A real store whose key index has a page that is no b-tree page: the rows still read in order,
// so only the integrity check finds it, and a save through the index would fail.
void DamageKeyIndex(const std::filesystem::path& file) {
    WriteRealStore(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_schema "
                       "WHERE name = 'sqlite_autoindex_prefs_1'",
                       -1, &query, nullptr);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    const long root = sqlite3_column_int64(query, 0);
    const long pageSize = sqlite3_column_int64(query, 1);
    sqlite3_finalize(query);
    sqlite3_close(db);
    ASSERT_GT(root, 1);
    std::string bytes = testing::ReadBytes(file);
    ASSERT_GE(static_cast<long>(bytes.size()), root * pageSize) << "the index is not in the file itself";
    bytes[static_cast<size_t>((root - 1) * pageSize)] = '\x7f';  // the page's kind
    testing::WriteBytes(file, bytes);
}

void WriteForeignTable(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, score INTEGER)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Our table's name with the player's values in it, but made by something else: a typed value
// column turns every integer into text, which would read as defaults and then be written over.
void WriteWithSchema(const std::filesystem::path& file, const char* schema) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
    sqlite3_exec(db, "INSERT INTO prefs VALUES ('starsCount', 50), ('classicEasyLevels', 9)", nullptr,
                 nullptr, nullptr);
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, SqlitePrefsDamagedStore,
    ::testing::Values(
        Damage{"garbage",
               [](const auto& file) { testing::WriteBytes(file, std::string(5000, '\x5a') + "junk"); }},
        Damage{"text",
               [](const auto& file) { testing::WriteBytes(file, "starsCount=12\nDiamondsCount=40\n"); }},
        Damage{"truncated to half",
               [](const auto& file) { Truncate(file, [](auto size) { return size / 2; }); }},
        Damage{"truncated mid-page",
               [](const auto& file) { Truncate(file, [](auto) { return 3 * 4096 + 1000; }); }},
        Damage{"truncated header", [](const auto& file) { Truncate(file, [](auto) { return 50; }); }},
        Damage{"damaged key index", DamageKeyIndex}, Damage{"foreign table", WriteForeignTable},
        Damage{"typed value column",
               [](const auto& file) {
                   WriteWithSchema(file, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT)");
               }},
        Damage{"extra trigger",
               [](const auto& file) {
                   WriteWithSchema(file,
                                   "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value);"
                                   "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END");
               }}),
    [](const auto& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        std::erase(name, '-');
        return name;
    });

TEST_F(SqlitePrefsTest, CompanionFilesMoveAlongWithTheDamagedStore) {
    testing::WriteBytes(File(), std::string(4096, '\x01'));
    testing::WriteBytes(folder_ / "prefs.sqlite-wal", "wal bytes");
    testing::WriteBytes(folder_ / "prefs.sqlite-shm", "shm bytes");

    Open();

    // The suffix stays last because SQLite looks for a database's log under the main file's name
    // plus -wal; moved this way, the damaged set still belongs together.
    EXPECT_EQ(testing::ReadBytes(folder_ / "prefs.sqlite.corrupt-20261222-201500-wal"), "wal bytes");
    EXPECT_EQ(testing::ReadBytes(folder_ / "prefs.sqlite.corrupt-20261222-201500-shm"), "shm bytes");
    EXPECT_TRUE(testing::ReadBytes(Aside()) == std::string(4096, '\x01'));
}

TEST_F(SqlitePrefsTest, ASecondDamagedStoreInTheSameSecondGetsACounter) {
    testing::WriteBytes(File(), "first bad file");
    Open();
    // Opens the healthy store that took the first bad file's place, which must not be moved aside,
    // and closes it before the file is overwritten.
    Open().reset();
    testing::WriteBytes(File(), "second bad file");
    testing::WriteBytes(folder_ / "prefs.sqlite-wal", "");  // a stale, empty log is moved too
    Open();

    EXPECT_EQ(testing::ReadBytes(Aside()), "first bad file");
    EXPECT_EQ(testing::ReadBytes(folder_ / "prefs.sqlite.corrupt-20261222-201500-2"), "second bad file");
    // exists() is needed here, since ReadBytes() returns the same empty string for an empty file
    // and a missing one.
    EXPECT_TRUE(std::filesystem::exists(folder_ / "prefs.sqlite.corrupt-20261222-201500-2-wal"));
}

// Caps the size of any file this process writes, as a full disk would; restored at scope end.
class FileSizeCap {
public:
    // Lowers only the soft limit; the hard one stays, so the destructor can raise it back without
    // privileges. The limit holds for the whole process, so keep the scope short and write nothing
    // else in it.
    explicit FileSizeCap(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        savedSignal_ = signal(SIGXFSZ, SIG_IGN);  // report EFBIG instead of killing us
        rlimit capped = saved_;
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, savedSignal_);
    }

private:
    rlimit saved_{};
    sighandler_t savedSignal_;
};

TEST_F(SqlitePrefsTest, RefusedWritesAreLoggedOnceKeptAndSavedWhenTheDiskHasRoomAgain) {
    auto prefs = Open();
    prefs->SetRetryAfter(0ms);
    prefs->SetInt("keysCount", 1);
    {
        FileSizeCap diskFull(std::filesystem::file_size(folder_ / "prefs.sqlite-wal"));
        prefs->SetInt("keysCount", 2);
        prefs->SetString("IsRated", "true");
    }
    EXPECT_FALSE(prefs->IsPersistent());
    EXPECT_EQ(prefs->GetInt("keysCount"), 2);
    EXPECT_EQ(prefs->GetString("IsRated"), "true");
    EXPECT_THAT(Log().Texts(LogLevel::Error),
                ElementsAre(AllOf(HasSubstr(File().string()), HasSubstr("could not"))));
    EXPECT_THAT(StorageNotices::Take(), ElementsAre(StorageNotice::SaveRefused));

    prefs->SetInt("starsCount", 3);  // the disk has room again
    EXPECT_TRUE(prefs->IsPersistent());
    EXPECT_THAT(StorageNotices::Take(), ElementsAre(StorageNotice::SavingResumed));
    prefs.reset();
    prefs = Open();
    EXPECT_EQ(prefs->GetInt("keysCount"), 2);
    EXPECT_EQ(prefs->GetString("IsRated"), "true");
    EXPECT_EQ(prefs->GetInt("starsCount"), 3);
    EXPECT_THAT(Log().Texts(LogLevel::Info), ElementsAre(HasSubstr("takes writes again")));
}

TEST_F(SqlitePrefsTest, UnusableLocationLogsOnceAndKeepsValuesInMemory) {
    const std::filesystem::path file = folder_ / "no-such-folder" / "prefs.sqlite";
    SqlitePrefs prefs(file);
    prefs.SetInt("vibrate", 0);
    prefs.SetString("IsRated", "true");

    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_EQ(prefs.GetInt("vibrate", 1), 0);
    EXPECT_EQ(prefs.GetString("IsRated"), "true");
    EXPECT_THAT(Log().Texts(LogLevel::Error), ElementsAre(HasSubstr("cannot use " + file.string())));
    EXPECT_FALSE(std::filesystem::exists(file.parent_path()));
    EXPECT_THAT(StorageNotices::Take(), ElementsAre(StorageNotice::StorageUnavailable));
}

TEST_F(SqlitePrefsTest, RowsThatHoldNoPreferenceAreSkippedByName) {
    Open()->SetInt("starsCount", 7);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    // 5000000000 exceeds INT_MAX, 2147483647, and a blob is none of the three types the store
    // offers. Both rows must be passed over, not cut to fit, while starsCount beside them still
    // loads.
    sqlite3_exec(db, "INSERT INTO prefs VALUES ('huge', 5000000000), ('picture', x'0102')", nullptr, nullptr,
                 nullptr);
    sqlite3_close(db);

    auto prefs = Open();

    EXPECT_EQ(prefs->GetInt("starsCount"), 7);
    EXPECT_FALSE(prefs->HasKey("huge"));
    EXPECT_FALSE(prefs->HasKey("picture"));
    EXPECT_THAT(Log().Texts(LogLevel::Error),
                ElementsAre(AllOf(HasSubstr(File().string()), HasSubstr("\"huge\""), HasSubstr("32 bits")),
                            AllOf(HasSubstr(File().string()), HasSubstr("\"picture\""))));
}

// Another program holding the file's write lock, from Take() until Release() or the end of scope.
class OtherWriter {
public:
    explicit OtherWriter(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &db_); }
    ~OtherWriter() { Release(); }
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;

    bool Take() { return sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK; }
    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

// Another program holds the file's write lock: each save must fail at once instead of waiting for
// it with the game frozen, and everything refused is saved once the lock goes.
TEST_F(SqlitePrefsTest, ALockedStoreNeitherStallsAFrameNorLosesTheWrites) {
    auto prefs = Open();
    prefs->SetRetryAfter(0ms);
    prefs->SetInt("starsCount", 1);
    OtherWriter other(File());
    ASSERT_TRUE(other.Take());

    const auto start = std::chrono::steady_clock::now();
    for (int stars = 2; stars <= 6; ++stars) prefs->SetInt("starsCount", stars);
    prefs->SetInt("DiamondsCount", 40);
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_LT(took, 300ms) << "six saves against a lock must not wait for it";
    EXPECT_FALSE(prefs->IsPersistent());
    EXPECT_EQ(prefs->GetInt("starsCount"), 6);
    EXPECT_THAT(Log().Texts(LogLevel::Error), ElementsAre(HasSubstr("locked")));

    other.Release();
    prefs->SetInt("keysCount", 2);
    EXPECT_TRUE(prefs->IsPersistent());
    prefs.reset();
    prefs = Open();
    EXPECT_EQ(prefs->GetInt("starsCount"), 6);
    EXPECT_EQ(prefs->GetInt("DiamondsCount"), 40);
    EXPECT_EQ(prefs->GetInt("keysCount"), 2);
}

// Between refusals the store waits before trying the file again, but closing it tries at once:
// what the lock refused is on disk after the close, with no write after the lock went.
TEST_F(SqlitePrefsTest, ClosingSavesWhatIsStillWaitingWithoutWaitingForTheRetry) {
    auto prefs = Open();
    prefs->SetRetryAfter(1h);
    prefs->SetInt("starsCount", 1);
    OtherWriter other(File());
    ASSERT_TRUE(other.Take());
    prefs->SetInt("starsCount", 7);
    prefs->SetInt("DiamondsCount", 40);
    EXPECT_FALSE(prefs->IsPersistent());
    other.Release();

    prefs.reset();
    prefs = Open();
    EXPECT_EQ(prefs->GetInt("starsCount"), 7);
    EXPECT_EQ(prefs->GetInt("DiamondsCount"), 40);
}

// Whatever the name holds that is not a file, opening the store returns at once, writes over
// nothing, and the run goes on in memory.
TEST_F(SqlitePrefsTest, APipeOrFolderUnderTheFilesNameIsNeitherWaitedOnNorTouched) {
    for (const char* kind : {"pipe", "folder"}) {
        SCOPED_TRACE(kind);
        std::filesystem::remove_all(File());
        if (std::string(kind) == "pipe") {
            ASSERT_EQ(mkfifo(File().c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(File());
        }
        // Opening a pipe for reading normally blocks until a writer appears, so the store is tried
        // in a child that can hang without stopping the test run.
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            alarm(5);  // a store that waits on the pipe dies of this
            SqlitePrefs prefs(File());
            prefs.SetInt("starsCount", 4);
            // _exit() skips destructors, so the child does not delete the temp folder it shares
            // with the parent, nor does it carry on with the test loop.
            _exit(prefs.GetInt("starsCount") == 4 && !prefs.IsPersistent() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
        EXPECT_EQ(std::filesystem::status(File()).type(), std::string(kind) == "pipe"
                                                              ? std::filesystem::file_type::fifo
                                                              : std::filesystem::file_type::directory);
    }
}

// What the file holds under `key`, read past the store as the next start would.
std::string OnDisk(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value = "(absent)";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &row, nullptr);
        sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(row) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return value;
}

TEST_F(SqlitePrefsTest, ATransactionReachesTheFileWholeAtItsEndOrNotAtAll) {
    auto prefs = Open();
    prefs->SetInt("keysCount", 3);
    prefs->Transaction([&] {
        prefs->SpendInt("keysCount", 1);
        EXPECT_EQ(OnDisk(File(), "keysCount"), "3") << "nothing of a payment is saved before its end";
        prefs->AddInt("starsCount", 50);
    });
    EXPECT_EQ(OnDisk(File(), "keysCount"), "2");
    EXPECT_EQ(OnDisk(File(), "starsCount"), "50");

    prefs->SetRetryAfter(0ms);
    {
        FileSizeCap diskFull(std::filesystem::file_size(folder_ / "prefs.sqlite-wal"));
        prefs->Transaction([&] {
            prefs->SpendInt("keysCount", 1);
            prefs->AddInt("starsCount", 50);
        });
    }
    EXPECT_EQ(OnDisk(File(), "keysCount"), "2") << "a refused commit keeps none of it";
    EXPECT_EQ(OnDisk(File(), "starsCount"), "50");
    prefs->SetString("IsRated", "true");  // room again: what waited is saved with it
    EXPECT_EQ(OnDisk(File(), "keysCount"), "1");
    EXPECT_EQ(OnDisk(File(), "starsCount"), "100");
}

// The game closes while another program still holds the lock for a moment, with the retry window
// as the game has it: what the lock refused is saved at the close, not lost.
TEST_F(SqlitePrefsTest, TheCloseSavesWhatALockRefusedMomentsBefore) {
    auto prefs = Open();
    prefs->SetInt("starsCount", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    prefs->SetInt("starsCount", 23);
    prefs->SetInt("DiamondsCount", 20);
    EXPECT_FALSE(prefs->IsPersistent());
    std::thread release([other] {
        std::this_thread::sleep_for(200ms);
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    prefs.reset();
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(OnDisk(File(), "starsCount"), "23");
    EXPECT_EQ(OnDisk(File(), "DiamondsCount"), "20");
}

// The fallback for a store the player cannot write (a read-only folder and file), run as a user
// without the privileges that would let root write anyway: the values are read, new ones are kept
// in memory with one error, and the file is left exactly as it was.
TEST_F(SqlitePrefsTest, AStoreThePlayerCannotWriteIsReadAndLeftUntouched) {
    {
        auto prefs = Open();
        prefs->SetInt("starsCount", 23);
        prefs->SetString("IsRated", "true");
    }
    const std::filesystem::path shut = folder_ / "shut";
    std::filesystem::create_directory(shut);
    std::filesystem::copy_file(File(), shut / SqlitePrefs::DefaultFileName);
    const std::string before = testing::ReadBytes(shut / SqlitePrefs::DefaultFileName);
    using std::filesystem::perms;
    std::filesystem::permissions(folder_.Path(), perms::owner_all | perms::others_exec | perms::group_exec);
    std::filesystem::permissions(shut / SqlitePrefs::DefaultFileName,
                                 perms::owner_read | perms::group_read | perms::others_read);
    std::filesystem::permissions(shut, perms::owner_read | perms::owner_exec | perms::group_read |
                                           perms::group_exec | perms::others_read | perms::others_exec);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // "nobody": no write permission anywhere here, and no capability to pass over it.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setresgid(65534, 65534, 65534) != 0 ||
                               setresuid(65534, 65534, 65534) != 0)) {
            _exit(77);
        }
        ScopedLogCapture log;
        SqlitePrefs prefs(shut / SqlitePrefs::DefaultFileName);
        prefs.SetInt("starsCount", 30);
        int failures = 0;
        failures |= prefs.GetString("IsRated") == "true" ? 0 : 1;
        failures |= prefs.GetInt("starsCount") == 30 ? 0 : 2;
        failures |= prefs.IsPersistent() ? 4 : 0;
        failures |= log.Sink().Texts(LogLevel::Error).size() == 1 ? 0 : 8;
        _exit(failures);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::permissions(shut, perms::owner_all);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop to an unprivileged user here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: values not read, 2: a new value lost, 4: said to be saved, "
                                         "8: not one error line";
    EXPECT_EQ(testing::ReadBytes(shut / SqlitePrefs::DefaultFileName), before);
    EXPECT_EQ(OnDisk(shut / SqlitePrefs::DefaultFileName, "starsCount"), "23");
}

// The game starts while the player's file cannot be read at all, and it becomes readable during
// the run: none of its values were loaded, so nothing of this run may go into it, not even at the
// close, or a fresh start's counters would replace the player's progress.
TEST_F(SqlitePrefsTest, AStoreUnreadableAtTheStartIsNeverWrittenOverLaterInTheRun) {
    {
        auto prefs = Open();
        prefs->SetInt("starsCount", 500);
        prefs->SetInt("classicEasyLevels", 40);
    }
    const std::string before = testing::ReadBytes(File());
    using std::filesystem::perms;
    std::filesystem::permissions(folder_.Path(), perms::owner_all | perms::others_exec | perms::group_exec);
    std::filesystem::permissions(File(), perms::none);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Unprivileged while the store opens ("nobody" for a root run), as the player is.
        const bool root = geteuid() == 0;
        if (root && (setegid(65534) != 0 || seteuid(65534) != 0)) _exit(77);
        int failures = 0;
        {
            ScopedLogCapture log;
            SqlitePrefs prefs(File());
            failures |= prefs.GetInt("starsCount") == 0 ? 0 : 1;
            failures |= log.Sink().Texts(LogLevel::Error).size() == 1 ? 0 : 2;
            // The file can be read and written again.
            if (root && (seteuid(0) != 0 || setegid(0) != 0)) _exit(77);
            std::filesystem::permissions(File(), perms::owner_read | perms::owner_write);
            prefs.SetInt("starsCount", 5);
            prefs.SetInt("classicEasyLevels", 1);
            failures |= prefs.GetInt("starsCount") == 5 ? 0 : 4;
        }
        _exit(failures);
    }
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::permissions(File(), perms::owner_read | perms::owner_write);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot act as an unprivileged user here";
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: values said to be read, 2: not one error line, 4: a new value lost";
    EXPECT_EQ(testing::ReadBytes(File()), before);
    EXPECT_EQ(OnDisk(File(), "starsCount"), "500");
    EXPECT_EQ(OnDisk(File(), "classicEasyLevels"), "40");
}

}  // namespace
}  // namespace engine
