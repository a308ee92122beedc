/*
 * Keeps a won level as JSON text in the preferences until it is paid, so that the win does not
 * depend on the level-complete page being reached. Record writes the text when the last brick is
 * gone; Settle later reads it back, checks it and pays the diamonds, star record and unlock
 * together. RaiseRecord and AdvanceUnlock can also be called on their own, as the level generator
 * does for a skip, and therefore check their arguments themselves.
 */
#include "game/level/WinPayment.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/level/LevelPictures.h"
#include "game/state/GameEnums.h"
#include "game/state/StarRecords.h"
#include "game/state/StoredCounter.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

using Set = LevelsType;
using Difficulty = LevelDifficulty;

// Both members must name the same counter: AdvanceUnlock decides on what `get` returns but writes
// through `key`.
struct UnlockCounter {
    int (*get)();
    const char* key;  // advanced by one in the store, never set from the value read
};

// Rows by set, columns by difficulty.
const UnlockCounter kCounters[2][3] = {
    {{[] { return GameEnums::ClassicEasyLevels(); }, "classicEasyLevels"},
     {[] { return GameEnums::ClassicMediumLevels(); }, "classicMediumLevels"},
     {[] { return GameEnums::ClassicHardLevels(); }, "classicHardLevels"}},
    {{[] { return GameEnums::SpecialEasyLevels(); }, "specialEasyLevels"},
     {[] { return GameEnums::SpecialMediumLevels(); }, "specialMediumLevels"},
     {[] { return GameEnums::SpecialHardLevels(); }, "specialHardLevels"}},
};

// Compares with the named sets instead of a range, so none and stray cast values are both refused.
bool Played(Set set, Difficulty difficulty) {
    const int s = static_cast<int>(set);
    const int d = static_cast<int>(difficulty);
    const bool listed = s == static_cast<int>(Set::Classic) || s == static_cast<int>(Set::Special) ||
                        s == static_cast<int>(Set::Mine);
    return listed && d >= 0 && d <= 2;
}

// Yields a win only if all four fields pass. Parsing runs with exceptions off, so malformed text
// gives a value that is no object and fails at the first field.
std::optional<WonLevel> Read(const std::string& text) {
    const auto value = nlohmann::json::parse(text, nullptr, false);
    auto whole = [&](const char* field, int low, int high) -> std::optional<int> {
        if (!value.is_object() || !value.contains(field) || !value[field].is_number_integer())
            return std::nullopt;
        // Range-checked as long long before narrowing: 4294967297 is refused instead of wrapping
        // to level 1.
        const auto number = value[field].get<long long>();
        if (number < low || number > high) return std::nullopt;
        return static_cast<int>(number);
    };
    const auto set = whole("set", 0, static_cast<int>(Set::Mine));
    const auto difficulty = whole("difficulty", 0, 2);
    const auto level = whole("level", 1, 1000000);
    const auto stars = whole("stars", 0, 3);
    if (!set || *set == static_cast<int>(Set::none) || !difficulty || !level || !stars) return std::nullopt;
    return WonLevel{static_cast<Set>(*set), static_cast<Difficulty>(*difficulty), *level, *stars};
}

}  // namespace

// There is one key for the waiting win, so recording another replaces it.
void WinPayment::Record(const WonLevel& won) {
    if (!Played(won.set, won.difficulty)) return;
    const nlohmann::json record = {{"set", static_cast<int>(won.set)},
                                   {"difficulty", static_cast<int>(won.difficulty)},
                                   {"level", won.level},
                                   {"stars", won.stars}};
    engine::Prefs::Active().SetString(kPendingKey, record.dump());
}

// Returns true only when a win was paid; on false the level-complete page decides whether to give
// diamonds alone. A repeated call without a new Record pays nothing.
bool WinPayment::Settle() {
    engine::Prefs& store = engine::Prefs::Active();
    const std::string stored = store.GetString(kPendingKey, "");
    if (stored.empty()) return false;
    const std::optional<WonLevel> won = Read(stored);
    if (!won) {
        engine::Log::Error("level end: the stored win \"" + stored + "\" cannot be read; it is dropped");
        store.SetString(kPendingKey, "");
        return false;
    }
    // Clearing the key belongs in the same transaction as the payment: split apart, an
    // interruption between them could lose the win or pay it twice.
    store.Transaction([&] {
        store.SetString(kPendingKey, "");
        GameEnums::AddDiamonds(kDiamonds);
        RaiseRecord(*won);
        AdvanceUnlock(won->set, won->difficulty, won->level);
    });
    return true;
}

void WinPayment::RaiseRecord(const WonLevel& won) {
    if (!Played(won.set, won.difficulty)) return;
    const std::string record = StarRecordKey(won.set, won.difficulty, won.level);
    ReadCounter(record, 0, CounterRange::StarRecord);  // a damaged record is mended before it is compared
    engine::Prefs::Active().RaiseInt(record, won.stars);
}

// The counter moves only when the newest open level is won. With 5 unlocked of 20, winning level 3
// changes nothing and winning level 5 opens level 6.
void WinPayment::AdvanceUnlock(LevelsType set, LevelDifficulty difficulty, int level) {
    // The player's own levels are all open from the start: there is no counter to advance.
    if (!Played(set, difficulty) || set == Set::Mine) return;
    // The enum values index the table directly, so their order must match its rows and columns;
    // Mine has no row and has already returned.
    const UnlockCounter& counter = kCounters[static_cast<int>(set)][static_cast<int>(difficulty)];
    const int unlocked = counter.get();
    if (level < unlocked) return;
    // The set ends at its last picture, however many a player's own folder holds; without pictures
    // read, at the count the level list was laid out for.
    const int pictures = LevelPictures::Active().Count(set);
    const UIManager* ui = UIManager::instance;
    const int laidOut = !ui                   ? 0
                        : set == Set::Classic ? ui->totalClassicLevelNumbers
                                              : ui->totalSpecialLevelNumbers;
    const int last = pictures > 0 ? pictures : laidOut;
    // With neither pictures nor a UIManager `last` is 0, so nothing is unlocked.
    if (level >= last || unlocked >= last) return;
    engine::Prefs::Active().AddInt(counter.key, 1, 1);
}

}  // namespace _0_Quarrion::Scripts
