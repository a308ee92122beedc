#pragma once
// The preferences store: a persistent map from case-sensitive text keys to a 32-bit integer, a
// 32-bit float or a text. It holds everything of the player's that outlives a run, and it alone
// holds a saved value: callers change a counter through AddInt or SpendInt, never by writing back a
// total they read earlier, and group the writes of one payment in a Transaction so that they are
// kept together or not at all. The game reaches the installed store through Prefs::Active(); reads
// and writes happen on the main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <variant>

namespace engine {

// One stored value; the alternative it holds is the key's type.
using PrefValue = std::variant<int, float, std::string>;

class Prefs {
public:
    virtual ~Prefs() = default;

    // A key keeps the type of its last write; writing with another type replaces the value and its
    // type. An integer read also takes a real or a text that holds a whole number in range (777.0,
    // "777", " 777 "), as a file edited or written by another tool may have it. Anything else is
    // read as absent (the read's default) and left as it is; a text or real that is no whole number
    // is reported once, naming the key and the store. Reads without a default give 0 or "".
    int GetInt(const std::string& key, int defaultValue) const;
    int GetInt(const std::string& key) const { return GetInt(key, 0); }
    void SetInt(const std::string& key, int value) { Write(key, value); }

    // A float read also takes an integer.
    float GetFloat(const std::string& key, float defaultValue) const;
    float GetFloat(const std::string& key) const { return GetFloat(key, 0.0f); }
    void SetFloat(const std::string& key, float value) { Write(key, value); }

    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    std::string GetString(const std::string& key) const { return GetString(key, std::string()); }
    void SetString(const std::string& key, const std::string& value) { Write(key, value); }

    // True if the key holds a value of any type.
    bool HasKey(const std::string& key) const { return Find(key) != nullptr; }

    // Adds `delta` to the integer under `key` (read as GetInt with `absent`), stopping at the
    // largest or smallest int instead of wrapping round; returns the stored result.
    int AddInt(const std::string& key, int delta, int absent = 0);
    // Takes `amount` (0 or more) from the integer under `key` if it holds at least that much.
    // Returns whether it did; a refusal writes nothing.
    bool SpendInt(const std::string& key, int amount, int absent = 0);
    // Stores `atLeast` under `key` if the integer there is smaller; returns the stored result.
    int RaiseInt(const std::string& key, int atLeast, int absent = 0);
    // Adds `delta` to the float under `key` (absent reads 0).
    void AddFloat(const std::string& key, float delta);

    // Runs `writes` and keeps everything they stored as one whole: a file-backed store saves it in
    // one commit, so a kill or a refusal leaves either all of it or none of it on disk. If `writes`
    // throws, every value it stored is put back as it was and the exception goes on. Transactions
    // may nest; the outermost one commits.
    void Transaction(const std::function<void()>& writes);
    bool InTransaction() const { return transactionDepth_ > 0; }

    // The store the game reads and writes. A MemoryPrefs is installed at process start, so nothing
    // touches the disk unless the app installs a file-backed store.
    static Prefs& Active();
    // Makes `store` the active one and hands back the previous store (the caller may keep or drop
    // it). Passing null installs a fresh empty MemoryPrefs. References obtained from Active()
    // before the call refer to the returned store, not the new one.
    static std::unique_ptr<Prefs> Install(std::unique_ptr<Prefs> store);

protected:
    // The value stored under `key`, or null if absent. Valid until the next Store.
    virtual const PrefValue* Find(const std::string& key) const = 0;
    // Writes `value` under `key`, replacing whatever it held. Never fails towards the caller.
    virtual void Store(const std::string& key, PrefValue value) = 0;
    // Takes `key` out again: only for undoing a write of a transaction to a key that was absent.
    virtual void Erase(const std::string& key) = 0;
    // The outermost transaction has ended; its writes are all in place (or all undone).
    virtual void CommitTransaction() {}
    // Names the store in error lines ("memory", or the file).
    virtual std::string Where() const { return "memory"; }

private:
    void Write(const std::string& key, PrefValue value);
    void Undo();
    std::optional<int> ReadWholeNumber(const std::string& key, const PrefValue& value) const;

    int transactionDepth_ = 0;
    // Per key written in the open transaction: what it held before (nothing when it was absent).
    std::unordered_map<std::string, std::optional<PrefValue>> undo_;
    mutable std::set<std::string> reportedKeys_;
};

}  // namespace engine
