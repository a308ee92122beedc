/*
 * Implements the typed reads on top of the virtual Find and owns the single active store. Each
 * getter goes through Read, which falls back to the default for a missing key or another type.
 */
#include "platform/prefs/Prefs.h"

#include "platform/prefs/MemoryPrefs.h"

namespace engine {
namespace {

std::unique_ptr<Prefs>& ActiveStore() {
    // Created on first use, so callers never find it unset.
    static std::unique_ptr<Prefs> store = std::make_unique<MemoryPrefs>();
    return store;
}

}  // namespace

template <typename T>
T Prefs::Read(const std::string& key, const T& defaultValue) const {
    const PrefValue* value = Find(key);
    if (value == nullptr) return defaultValue;
    const T* typed = std::get_if<T>(value);
    return typed != nullptr ? *typed : defaultValue;
}

int Prefs::GetInt(const std::string& key, int defaultValue) const {
    return Read(key, defaultValue);
}

float Prefs::GetFloat(const std::string& key, float defaultValue) const {
    return Read(key, defaultValue);
}

std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) const {
    return Read(key, defaultValue);
}

Prefs& Prefs::Active() {
    return *ActiveStore();
}

std::unique_ptr<Prefs> Prefs::Install(std::unique_ptr<Prefs> store) {
    if (!store) store = std::make_unique<MemoryPrefs>();
    // After the swap the parameter holds the previous store, which is what gets returned.
    ActiveStore().swap(store);
    return store;
}

}  // namespace engine
