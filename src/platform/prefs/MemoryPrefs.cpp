/*
 * Keeps values in a hash map; Find points straight into it, so a Store changes the pointed-to
 * value and Erase invalidates it.
 */
#include "platform/prefs/MemoryPrefs.h"

namespace engine {

const PrefValue* MemoryPrefs::Find(const std::string& key) const {
    auto found = values_.find(key);
    return found != values_.end() ? &found->second : nullptr;
}

void MemoryPrefs::Store(const std::string& key, PrefValue value) {
    values_[key] = std::move(value);
}

void MemoryPrefs::Erase(const std::string& key) {
    values_.erase(key);
}

}  // namespace engine
