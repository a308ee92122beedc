/*
 * Turns a store's raw Find, Store and Erase into typed reads, counters and transactions. Typed
 * writes go through Write, which inside a transaction notes what a key held before its first
 * change; the counters read, compute and write back through the same path. When the outermost
 * transaction ends, those notes are dropped on success or replayed on a throw, and then
 * CommitTransaction runs. The active store sits in one static slot that Install swaps.
 */
#include "platform/prefs/Prefs.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/MemoryPrefs.h"

namespace engine {
namespace {

// Built on the first call, so code running during static initialisation already finds a store.
std::unique_ptr<Prefs>& ActiveStore() {
    static std::unique_ptr<Prefs> store = std::make_unique<MemoryPrefs>();
    return store;
}

std::optional<int> WholeNumberOf(double value) {
    // The range test must precede the cast: converting a double outside int's range is undefined.
    if (!std::isfinite(value) || value != std::trunc(value) || value < INT_MIN || value > INT_MAX) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// "777", " 777 ", "+777", "777.0" and "7e2" hold a whole number; "", "7x", "1.5" and "true" do not.
std::optional<int> WholeNumberOf(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (first < last && blank(*first)) ++first;
    while (last > first && blank(last[-1])) --last;
    // from_chars accepts no leading plus.
    if (first < last && *first == '+') ++first;
    if (first == last) return std::nullopt;
    long long whole = 0;
    // "777" ends here; "777.0" stops at the dot and "7e2" at the e, so both go on to strtod.
    if (auto [end, error] = std::from_chars(first, last, whole); error == std::errc() && end == last) {
        if (whole < INT_MIN || whole > INT_MAX) return std::nullopt;
        return static_cast<int>(whole);
    }
    // strtod, not std::from_chars: the browser build's C++ library reads no floating point with it.
    // Hexadecimal is refused, as from_chars would.
    const std::string trimmed(first, last);
    if (trimmed.find_first_of("xX") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old ERANGE would refuse a good
    // number.
    errno = 0;
    const double real = std::strtod(trimmed.c_str(), &end);
    if (end != trimmed.c_str() + trimmed.size() || errno == ERANGE) return std::nullopt;
    // strtod also reads "inf" and "nan"; the finite test refuses them here.
    return WholeNumberOf(real);
}

int Saturated(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

std::optional<int> Prefs::ReadWholeNumber(const std::string& key, const PrefValue& value) const {
    if (const int* number = std::get_if<int>(&value)) return *number;
    std::optional<int> whole;
    if (const float* real = std::get_if<float>(&value)) {
        whole = WholeNumberOf(static_cast<double>(*real));
    } else {
        whole = WholeNumberOf(std::get<std::string>(value));
    }
    // insert reports true only for a new key, which limits the log to one line per key and store
    // object.
    if (!whole && reportedKeys_.insert(key).second) {
        Log::Error("prefs: " + Where() + ": \"" + key +
                   "\" holds no whole number; it counts as absent and is left as it is");
    }
    return whole;
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    const PrefValue* value = Find(key);
    if (value == nullptr) return defaultValue;
    return ReadWholeNumber(key, *value).value_or(defaultValue);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
    const PrefValue* value = Find(key);
    if (value == nullptr) return defaultValue;
    if (const float* real = std::get_if<float>(value)) return *real;
    if (const int* number = std::get_if<int>(value)) return static_cast<float>(*number);
    return defaultValue;
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    const PrefValue* value = Find(key);
    if (value == nullptr) return defaultValue;
    const std::string* text = std::get_if<std::string>(value);
    return text != nullptr ? *text : defaultValue;
}

int Prefs::AddInt(const std::string& key, int delta, int absent) {
    // The sum is formed in long long, so INT_MAX plus 1 reaches Saturated intact and is stored as
    // INT_MAX.
    const int sum = Saturated(static_cast<long long>(GetInt(key, absent)) + delta);
    SetInt(key, sum);
    return sum;
}

bool Prefs::SpendInt(const std::string& key, int amount, int absent) {
    // A negative amount would raise the balance.
    if (amount < 0) return false;
    const int held = GetInt(key, absent);
    if (held < amount) return false;
    SetInt(key, held - amount);
    return true;
}

int Prefs::RaiseInt(const std::string& key, int atLeast, int absent) {
    const int held = GetInt(key, absent);
    if (held >= atLeast) return held;
    SetInt(key, atLeast);
    return atLeast;
}

void Prefs::AddFloat(const std::string& key, float delta) {
    SetFloat(key, GetFloat(key, 0.0f) + delta);
}

void Prefs::Write(const std::string& key, PrefValue value) {
    // Only the first write of a key is noted: going 5, 6, 7 in one transaction must undo to 5, not
    // 6.
    if (transactionDepth_ > 0 && !undo_.contains(key)) {
        const PrefValue* before = Find(key);
        // Copied before Store, which may invalidate the pointer from Find.
        undo_.emplace(key, before ? std::optional<PrefValue>(*before) : std::nullopt);
    }
    Store(key, std::move(value));
}

void Prefs::Transaction(const std::function<void()>& writes) {
    ++transactionDepth_;
    try {
        writes();
    } catch (...) {
        if (--transactionDepth_ == 0) {
            // Values go back before the commit, so the store commits the restored state.
            Undo();
            CommitTransaction();
        }
        throw;
    }
    if (--transactionDepth_ > 0) return;
    undo_.clear();
    CommitTransaction();
}

void Prefs::Undo() {
    // Restoring calls Store and Erase directly, since Write is for new changes and may add to the
    // notes.
    auto undo = std::move(undo_);
    undo_.clear();
    for (auto& [key, before] : undo) {
        if (before) {
            Store(key, std::move(*before));
        } else {
            Erase(key);
        }
    }
}

Prefs& Prefs::Active() {
    return *ActiveStore();
}

std::unique_ptr<Prefs> Prefs::Install(std::unique_ptr<Prefs> store) {
    if (!store) store = std::make_unique<MemoryPrefs>();
    // After the swap the parameter owns the previous store, which is what gets returned.
    ActiveStore().swap(store);
    return store;
}

}  // namespace engine
