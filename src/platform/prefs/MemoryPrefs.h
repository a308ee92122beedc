#pragma once
// A preferences store that lives only as long as the object: the default active store, and the
// one tests use. Behaves exactly like the file-backed store apart from forgetting at exit.

#include <unordered_map>

#include "platform/prefs/Prefs.h"

namespace engine {

class MemoryPrefs : public Prefs {
protected:
    const PrefValue* Find(const std::string& key) const override;
    void Store(const std::string& key, PrefValue value) override;
    void Erase(const std::string& key) override;

private:
    std::unordered_map<std::string, PrefValue> values_;
};

}  // namespace engine
