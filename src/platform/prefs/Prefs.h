#pragma once
// The preferences store: a persistent map from case-sensitive text keys to a 32-bit integer, a
// 32-bit float or a text. It holds everything of the player's that outlives a run. The game reaches
// the installed store through Prefs::Active(); reads and writes happen on the main thread only.

#include <memory>
#include <string>
#include <variant>

namespace engine {

// One stored value; the alternative it holds is the key's type.
using PrefValue = std::variant<int, float, std::string>;

class Prefs {
public:
    virtual ~Prefs() = default;

    // A key keeps the type of its last write. Reading a key with another type than it holds gives
    // that read's default, as if the key were absent, and leaves the stored value alone; writing
    // with another type replaces the value and its type. Reads without a default give 0 or "".
    int GetInt(const std::string& key, int defaultValue) const;
    int GetInt(const std::string& key) const { return GetInt(key, 0); }
    void SetInt(const std::string& key, int value) { Store(key, value); }

    float GetFloat(const std::string& key, float defaultValue) const;
    float GetFloat(const std::string& key) const { return GetFloat(key, 0.0f); }
    void SetFloat(const std::string& key, float value) { Store(key, value); }

    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    std::string GetString(const std::string& key) const { return GetString(key, std::string()); }
    void SetString(const std::string& key, const std::string& value) { Store(key, value); }

    // True if the key holds a value of any type.
    bool HasKey(const std::string& key) const { return Find(key) != nullptr; }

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

private:
    template <typename T>
    T Read(const std::string& key, const T& defaultValue) const;
};

}  // namespace engine
