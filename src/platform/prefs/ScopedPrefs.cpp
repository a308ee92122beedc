/*
 * Each scope keeps the store it displaced, so nested scopes must end in reverse order.
 */
#include "platform/prefs/ScopedPrefs.h"

#include "platform/prefs/MemoryPrefs.h"

namespace engine {

ScopedPrefs::ScopedPrefs() : ScopedPrefs(std::make_unique<MemoryPrefs>()) {}

// Members initialise in declaration order, so Install has run before Active() is read.
ScopedPrefs::ScopedPrefs(std::unique_ptr<Prefs> store)
    : previous_(Prefs::Install(std::move(store))), installed_(&Prefs::Active()) {}

ScopedPrefs::~ScopedPrefs() {
    Prefs::Install(std::move(previous_));
}

}  // namespace engine
