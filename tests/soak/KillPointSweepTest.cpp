// Every payment against a kill at each of its store writes: the game program runs one payment
// (a daily claim, the gift box, a wheel spin, a skin bought with diamonds, a level won with three
// keys and a chest opened) under strace, which kills it with SIGKILL at its Nth write to the files
// (pwrite64), for N from 1 to the number of writes the whole run makes. The game then starts once
// more on the same folder, where waiting records are settled, and the store must hold each prize
// paid exactly once together with its mark, or neither: never twice, never one without the other.
// Prints per payment the kill points tried and the outcomes. Slow, so `make soak` runs it.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "soak/QuietChild.h"

namespace {

namespace fs = std::filesystem;
using Store = std::map<std::string, std::string>;

// Lost covers every mismatch: a mark without its prize, a prize without its mark, a wrong amount,
// or a record still waiting after the next start. The sweep accepts only PaidOnce and NotPaid.
enum class Outcome { PaidOnce, NotPaid, PaidTwice, Lost };

// Every run of the game shares these flags. The fixed clock and seed keep the runs comparable, so
// the prize won in the unkilled run is the yardstick for the killed ones.
const std::vector<std::string> kCommon = {
    "--headless", "--fast", "--network", "lan", "--clock", "2026-12-24T09:00:00+01:00", "--seed", "5"};

// A key that is not in the store reads as `absent`. A value that is present must be a number,
// since std::stoi throws on other text, the empty string included.
int Int(const Store& store, const std::string& key, int absent = 0) {
    auto found = store.find(key);
    return found == store.end() ? absent : std::stoi(found->second);
}

std::string Text(const Store& store, const std::string& key) {
    auto found = store.find(key);
    return found == store.end() ? "" : found->second;
}

// A missing key counts as 0, so the first payment into a counter shows in full. Spending comes out
// negative, which is why the judges of purchases negate it.
int Delta(const Store& before, const Store& after, const std::string& key) {
    return Int(after, key) - Int(before, key);
}

// Opened for writing because SQLite may have to recover the write-ahead log a killed run left
// behind. The flags do not include creation, so a missing file is not made here and gives an empty
// map.
Store ReadStore(const fs::path& folder) {
    Store store;
    sqlite3* db = nullptr;
    const fs::path file = folder / "prefs.sqlite";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &rows, nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW) {
                // Numbers are read as text too, and Int parses them back. The pointer is null for
                // an SQL NULL and holds only until the next step, so the text is copied into the
                // map at once.
                const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(rows, 1));
                store[reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))] = value ? value : "";
            }
        }
        sqlite3_finalize(rows);
    }
    // Runs after a failed open as well, because SQLite usually hands out a handle even then and it
    // must be released.
    sqlite3_close(db);
    return store;
}

// The prefs table must already exist, so this can only be used on a folder where the game has run.
// The ASSERT leaves just this helper, not the test that called it.
void WriteInt(const fs::path& folder, const std::string& key, int value) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "prefs.sqlite").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* upsert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", -1, &upsert, nullptr);
    sqlite3_bind_text(upsert, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, value);
    EXPECT_EQ(sqlite3_step(upsert), SQLITE_DONE);
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}

// Runs `args` (output dropped) to its end; true when it was killed by SIGKILL.
bool Spawn(std::vector<std::string> args) {
    const pid_t child = soak::StartQuietly(std::move(args));
    int status = 0;
    waitpid(child, &status, 0);
    // The child is either the game or strace around it. strace ends the way its program ended, and
    // a shell-style exit status of 128 + 9 = 137 counts as the same death.
    return (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
           (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL);
}

std::vector<std::string> Game(const fs::path& folder, const std::vector<std::string>& flags) {
    std::vector<std::string> args = {PB_GAME_BINARY};
    args.insert(args.end(), kCommon.begin(), kCommon.end());
    args.insert(args.end(), {"--data-dir", folder.string()});
    args.insert(args.end(), flags.begin(), flags.end());
    return args;
}

// Builds "strace -f -qq <options> -- <game> <flags>". The "--" ends strace's own options, so the
// game's flags are not taken for them, and -f follows the game's threads and child processes.
std::vector<std::string> UnderStrace(std::vector<std::string> strace, std::vector<std::string> game) {
    strace.insert(strace.begin(), {"strace", "-f", "-qq"});
    strace.push_back("--");
    strace.insert(strace.end(), game.begin(), game.end());
    return strace;
}

// The writes a run makes, counted by strace on a copy of the folder.
int CountWrites(const fs::path& folder, const std::vector<std::string>& flags) {
    // The trace lies beside the folder, as in "whole.trace", so it never becomes part of the
    // game's data.
    const fs::path trace = folder.string() + ".trace";
    // This plays the whole payment in `folder` and leaves its result there, which the test reads
    // afterwards as the unkilled store.
    Spawn(UnderStrace({"-o", trace.string(), "-e", "trace=pwrite64"}, Game(folder, flags)));
    std::ifstream in(trace);
    int writes = 0;
    // With -f, strace can split a call into an "unfinished" line and a "resumed" line. Only the
    // first has the name followed by "(", so a split call still counts once.
    for (std::string line; std::getline(in, line);) writes += line.find("pwrite64(") != std::string::npos;
    fs::remove(trace);
    return writes;
}

// One part of a run that is judged by itself. A kind can hold several, all judged on the same
// store after the same kill.
struct Payment {
    const char* name;
    // Judges the store after the kill and the next start against the store before and after a
    // run that was not killed.
    std::function<Outcome(const Store& before, const Store& after, const Store& whole)> judge;
};

// `prepare` runs before the `before` store is read, so whatever it writes belongs to the baseline
// and never looks like a payment.
struct Kind {
    const char* name;
    std::function<void(const fs::path&)> prepare;  // on a folder where the game has run once
    std::vector<std::string> flags;
    std::vector<Payment> payments;
};

const std::vector<std::string> kCloseStartPopups = {
    "--press", "MenuAd_CloseBtn", "--press", "DailyBonus_CloseBtn", "--press", "GiftBox_CloseBtn"};

// Takes `flags` by value, so the shared list of presses can be appended to many kinds without
// being changed.
std::vector<std::string> With(std::vector<std::string> flags, const std::vector<std::string>& more) {
    flags.insert(flags.end(), more.begin(), more.end());
    return flags;
}

// The amount is fixed, so the unkilled store is not needed. Marked with 20 more stars is paid
// once, unmarked with 0 is not paid, and marked with 0 or unmarked with 20 is lost. Forty or more
// is paid twice whatever the mark says.
Outcome DailyClaim(const Store& before, const Store& after, const Store&) {
    const bool mark = Text(after, "BonusClaimed_0") == "true";
    const int paid = Delta(before, after, "starsCount");
    if (paid >= 40) return Outcome::PaidTwice;
    if (mark && paid == 20) return Outcome::PaidOnce;
    if (!mark && paid == 0) return Outcome::NotPaid;
    return Outcome::Lost;
}

// The size of the gift is taken from the unkilled run. With a gift of 30, a count of 1 and 30
// stars is paid once, while 60 stars or a count of 2 is paid twice.
Outcome GiftBox(const Store& before, const Store& after, const Store& whole) {
    const int gift = Delta(before, whole, "starsCount");
    const int count = Int(after, "Surprise_Gift_ClaimCount");
    const int paid = Delta(before, after, "starsCount");
    // Without the check for gift > 0, a gift of 0 would make an unpaid run (0 >= 0) look paid
    // twice.
    if (count >= 2 || (gift > 0 && paid >= 2 * gift)) return Outcome::PaidTwice;
    if (Int(after, "Surprise_Gift_Drawn", -1) >= 0) return Outcome::Lost;  // left waiting after a start
    if (count == 1 && paid == gift) return Outcome::PaidOnce;
    if (count == 0 && paid == 0) return Outcome::NotPaid;
    return Outcome::Lost;
}

// The prize may land in any of three counters, so those that moved in the unkilled run say what
// was won. If that was 10 stars, a gain of 10 is paid once, 20 is paid twice, 0 is not paid and 5
// is lost. If two counters moved and only one was paid, neither total matches and the result is
// lost.
Outcome WheelSpin(const Store& before, const Store& after, const Store& whole) {
    int prizes = 0, paidOnce = 0, paidTwice = 0, unpaid = 0;
    for (const char* counter : {"starsCount", "keysCount", "DiamondsCount"}) {
        const int prize = Delta(before, whole, counter);
        const int paid = Delta(before, after, counter);
        if (prize == 0) continue;
        ++prizes;
        paidOnce += paid == prize;
        paidTwice += paid == 2 * prize;
        unpaid += paid == 0;
    }
    // Comes before the amounts: a prize still pending after the next start is lost even when the
    // counters look right.
    if (!Text(after, "SpinWheel_PendingPrize").empty()) return Outcome::Lost;
    if (paidTwice > 0) return Outcome::PaidTwice;
    // A spin that won nothing has 0 of 0 prizes paid. Requiring at least one keeps it from passing
    // as paid once, so the check without a kill stops the test instead.
    if (prizes > 0 && paidOnce == prizes) return Outcome::PaidOnce;
    if (unpaid == prizes) return Outcome::NotPaid;
    return Outcome::Lost;
}

// The folder is prepared with 350 diamonds, the price of the skin. Owned with 350 gone is paid
// once; owned with nothing gone, or 350 gone without the skin, is lost.
Outcome SkinBought(const Store& before, const Store& after, const Store&) {
    const bool owned = Int(after, "PaddlesUnlocked_1") == 1;
    const int charged = -Delta(before, after, "DiamondsCount");
    if (charged >= 700) return Outcome::PaidTwice;
    if (owned && charged == 350) return Outcome::PaidOnce;
    if (!owned && charged == 0) return Outcome::NotPaid;
    return Outcome::Lost;
}

// A won level pays 20 diamonds with its unlock advance; the chest behind the second button pays 5
// diamonds for one key. The diamonds must be exactly what the marks say was paid.
constexpr int kWinDiamonds = 20;
constexpr int kChestDiamonds = 5;

// Level and chest pay into the same counter, so the chest's share is taken off first when its key
// is gone. A gain of 25 with 2 keys left gives 25 - 5 = 20, paid once. The key test relies on the
// 3 keys the folder was prepared with.
Outcome LevelWon(const Store& before, const Store& after, const Store& whole) {
    const bool unlocked = Int(after, "classicEasyLevels", 1) == 2;
    const bool chest = Int(after, "keysCount") == 2;
    const int paid = Delta(before, after, "DiamondsCount") - (chest ? kChestDiamonds : 0);
    // The star record is compared with the unkilled run rather than with a fixed number, since it
    // depends on how the bot played.
    const bool record = Int(after, "Classic_Easy_StarsPrefs1") == Int(whole, "Classic_Easy_StarsPrefs1");
    if (paid >= 2 * kWinDiamonds) return Outcome::PaidTwice;
    if (unlocked && record && paid == kWinDiamonds) return Outcome::PaidOnce;
    if (!unlocked && Int(after, "Classic_Easy_StarsPrefs1") == 0 && paid == 0) return Outcome::NotPaid;
    return Outcome::Lost;
}

// The mirror of LevelWon: the win's 20 diamonds are taken off when the unlock advanced. After a
// kill between the two payments, a gain of 20 with no key spent leaves 0, so the chest is not paid
// while the level is paid once.
Outcome ChestOpened(const Store& before, const Store& after, const Store&) {
    const int keysSpent = -Delta(before, after, "keysCount");
    const bool unlocked = Int(after, "classicEasyLevels", 1) == 2;
    const int paid = Delta(before, after, "DiamondsCount") - (unlocked ? kWinDiamonds : 0);
    if (keysSpent >= 2 || paid >= 2 * kChestDiamonds) return Outcome::PaidTwice;
    if (keysSpent == 1 && paid == kChestDiamonds) return Outcome::PaidOnce;
    if (keysSpent == 0 && paid == 0) return Outcome::NotPaid;
    return Outcome::Lost;
}

// The position in this list is the test parameter, so a kind added here is only swept once the
// range at the end of the file grows with it.
std::vector<Kind> Kinds() {
    auto none = [](const fs::path&) {};
    return {
        {"daily claim",
         none,
         {"--seconds", "8", "--press", "MenuAd_CloseBtn", "--press", "ClaimBtn"},
         {{"daily claim (mark, moment, 20 stars)", DailyClaim}}},
        {"gift box",
         none,
         {"--seconds", "10", "--press", "MenuAd_CloseBtn", "--press", "DailyBonus_CloseBtn", "--press",
          "GiftBoxBtn", "--press", "GiftBox_CloseBtn@8"},
         {{"gift box (drawn pile, count, stars)", GiftBox}}},
        {"wheel spin",
         none,
         With({"--seconds", "15", "--press", "SpinWheel@4", "--press", "SpinBtn@5"}, kCloseStartPopups),
         {{"wheel spin (pending prize, prize)", WheelSpin}}},
        {"skin bought",
         [](const fs::path& folder) { WriteInt(folder, "DiamondsCount", 350); },
         With({"--seconds", "6", "--press", "SkinsBtn@3", "--press", "Paddle_1_BuyBtn@4"}, kCloseStartPopups),
         {{"skin bought (unlock, 350 diamonds)", SkinBought}}},
        {"level won and chest",
         [](const fs::path& folder) { WriteInt(folder, "keysCount", 3); },
         {"--play", "classic:easy:1", "--autoplay", "--press", "Chest_2", "--seconds", "120"},
         {{"level won (record, unlock, 20 diamonds)", LevelWon},
          {"chest opened (key, 5 diamonds)", ChestOpened}}},
    };
}

class KillPointSweep : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override {
        // Actually traces a program, so it also fails where strace is installed but may not trace.
        // A fatal failure in SetUp skips the test body.
        if (std::system("strace -o /dev/null -e trace=none true > /dev/null 2>&1") != 0) {
            GTEST_FAIL() << "strace is needed to kill the game at its writes (tools/apt-packages.txt)";
        }
        root_ = fs::temp_directory_path() /
                ("pb-killpoints-" + std::to_string(getpid()) + "-" + std::to_string(GetParam()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Deletes the old copy first, so nothing from the previous kill carries over. The whole folder
    // is copied, including any files SQLite keeps beside the database.
    fs::path Copy(const fs::path& from, const std::string& name) const {
        const fs::path to = root_ / name;
        fs::remove_all(to);
        fs::copy(from, to, fs::copy_options::recursive);
        return to;
    }

    fs::path root_;
};

TEST_P(KillPointSweep, EveryPrizeIsPaidOnceWithItsMarkOrNotAtAll) {
    // Copied, because the list returned by Kinds() is gone at the end of this statement.
    const Kind kind = Kinds()[GetParam()];
    // A folder where the game has started once, so the payment run writes little else.
    const fs::path base = root_ / "base";
    fs::create_directories(base);
    Spawn(Game(base, {"--seconds", "3", "--press", "MenuAd_CloseBtn", "--press", "DailyBonus_CloseBtn"}));
    kind.prepare(base);
    const Store before = ReadStore(base);
    const fs::path wholeRun = Copy(base, "whole");
    // Must come before `whole` is read, since counting the writes is also what carries out the
    // payment in this folder.
    const int killPoints = CountWrites(wholeRun, kind.flags);
    const Store whole = ReadStore(wholeRun);
    // Proves that the flags really make each payment. Otherwise every killed run could be judged
    // not paid and the sweep would pass without testing anything.
    for (const Payment& payment : kind.payments) {
        ASSERT_EQ(payment.judge(before, whole, whole), Outcome::PaidOnce)
            << payment.name << " without a kill";
    }
    // With no writes the loop below would not run at all and the test would pass empty.
    ASSERT_GT(killPoints, 0);

    std::vector<std::map<Outcome, int>> outcomes(kind.payments.size());
    int killed = 0;
    for (int at = 1; at <= killPoints; ++at) {
        const fs::path folder = Copy(base, "run");
        // For `at` = 3 this ends in "when=3", so strace sends SIGKILL at the third matching call
        // only.
        const std::string when = "inject=pwrite64:signal=SIGKILL:when=" + std::to_string(at);
        killed += Spawn(
            UnderStrace({"-o", "/dev/null", "-e", "trace=pwrite64", "-e", when}, Game(folder, kind.flags)));
        Spawn(Game(folder, {"--seconds", "3"}));  // the next start settles what was left waiting
        const Store after = ReadStore(folder);
        for (size_t p = 0; p < kind.payments.size(); ++p) {
            const Outcome outcome = kind.payments[p].judge(before, after, whole);
            outcomes[p][outcome] += 1;
            // EXPECT rather than ASSERT, so one bad kill point does not end the sweep and the
            // table still covers them all.
            EXPECT_TRUE(outcome == Outcome::PaidOnce || outcome == Outcome::NotPaid)
                << kind.payments[p].name << ": killed at write " << at << " of " << killPoints
                << (outcome == Outcome::PaidTwice ? ": paid twice" : ": mark and prize disagree");
        }
    }
    // A lower number means some run finished before reaching its write, so that point was never
    // tested.
    EXPECT_EQ(killed, killPoints) << "every kill point ends the run";
    std::cout << "kill-point sweep (" << kind.name << "): " << killPoints << " kill points, " << killed
              << " runs killed\n"
              << std::left << std::setw(44) << "payment" << std::right << std::setw(12) << "kill points"
              << std::setw(11) << "paid once" << std::setw(10) << "not paid" << std::setw(12) << "paid twice"
              << std::setw(6) << "lost"
              << "\n";
    // The widths repeat those of the header above and must change together with them. An outcome
    // that never occurred prints as 0, because the map creates it on reading.
    for (size_t p = 0; p < kind.payments.size(); ++p) {
        std::cout << std::left << std::setw(44) << kind.payments[p].name << std::right << std::setw(12)
                  << killPoints << std::setw(11) << outcomes[p][Outcome::PaidOnce] << std::setw(10)
                  << outcomes[p][Outcome::NotPaid] << std::setw(12) << outcomes[p][Outcome::PaidTwice]
                  << std::setw(6) << outcomes[p][Outcome::Lost] << "\n";
    }
}

// The end of the range is excluded, giving 0 to 4 for the five kinds. GoogleTest allows only
// letters, digits and underscores in names, so "daily claim" becomes "daily_claim".
INSTANTIATE_TEST_SUITE_P(Payments, KillPointSweep, ::testing::Range<size_t>(0, 5), [](const auto& info) {
    std::string name = Kinds()[info.param].name;
    for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
