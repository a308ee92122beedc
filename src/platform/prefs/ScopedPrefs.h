#pragma once
// Test helper: installs a store (a fresh MemoryPrefs unless one is given) as the active
// preferences for the lifetime of this object, then puts the previous store back.

#include <memory>

#include "platform/prefs/Prefs.h"

namespace engine {

class ScopedPrefs {
public:
    ScopedPrefs();
    explicit ScopedPrefs(std::unique_ptr<Prefs> store);
    ~ScopedPrefs();
    ScopedPrefs(const ScopedPrefs&) = delete;
    ScopedPrefs& operator=(const ScopedPrefs&) = delete;

    // The installed store; owned by the active slot, valid while this object lives.
    Prefs& Installed() { return *installed_; }

private:
    std::unique_ptr<Prefs> previous_;
    Prefs* installed_;
};

}  // namespace engine
