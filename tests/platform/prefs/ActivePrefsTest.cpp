/*
 * Covers which preferences store Prefs::Active() returns: an in-memory one at first, a separate
 * one while a ScopedPrefs lives, and whatever Install puts in place. Markers written to one store
 * and looked up in another show that they share no data.
 */
#include <gtest/gtest.h>

#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/ScopedPrefs.h"

namespace engine {
namespace {

TEST(ActivePrefs, AnInMemoryStoreIsActiveFromTheStart) {
    EXPECT_NE(dynamic_cast<MemoryPrefs*>(&Prefs::Active()), nullptr);
}

TEST(ActivePrefs, ScopedStoreIsActiveInsideAndThePreviousComesBack) {
    Prefs& before = Prefs::Active();
    before.SetInt("ActivePrefsTestMarker", 1);
    {
        ScopedPrefs scoped;
        EXPECT_EQ(&Prefs::Active(), &scoped.Installed());
        EXPECT_FALSE(Prefs::Active().HasKey("ActivePrefsTestMarker"));
        Prefs::Active().SetInt("starsCount", 9);
    }
    EXPECT_EQ(&Prefs::Active(), &before);
    EXPECT_EQ(Prefs::Active().GetInt("ActivePrefsTestMarker"), 1);
    EXPECT_FALSE(Prefs::Active().HasKey("starsCount"));
}

TEST(ActivePrefs, InstallHandsBackThePreviousStoreAndNullMeansAFreshOne) {
    ScopedPrefs scope;
    Prefs::Active().SetString("IsRated", "true");

    std::unique_ptr<Prefs> previous = Prefs::Install(nullptr);

    // Install passes ownership of the replaced store to the caller, with its contents intact.
    EXPECT_EQ(previous.get(), &scope.Installed());
    EXPECT_EQ(previous->GetString("IsRated"), "true");
    EXPECT_FALSE(Prefs::Active().HasKey("IsRated"));
}

}  // namespace
}  // namespace engine
