/*
 * Runs sequences of storage notices through StorageNotices and checks which ones come out. Each
 * table row pairs the notices reported with those Take() must return, in the same order. The calls
 * are static and share state between cases, so the fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/prefs/StorageNotices.h"

namespace engine {
namespace {

struct Case {
    const char* name;
    std::vector<StorageNotice> reported;
    std::vector<StorageNotice> told;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class StorageNoticesTest : public ::testing::TestWithParam<Case> {
protected:
    StorageNoticesTest() { StorageNotices::Reset(); }
    ~StorageNoticesTest() override { StorageNotices::Reset(); }
};

TEST_P(StorageNoticesTest, TellsEachLossOnceAndTheRecoveryAfterIt) {
    for (StorageNotice notice : GetParam().reported) StorageNotices::Report(notice);
    EXPECT_EQ(StorageNotices::Take(), GetParam().told);
    // The first Take() must also have emptied the list.
    EXPECT_TRUE(StorageNotices::Take().empty());
}

using N = StorageNotice;
// A repeated refusal or resumption collapses: refused, resumed, resumed, refused yields three
// notices, the second resumption dropped. Damaged files do not collapse, so two reports yield two.
INSTANTIATE_TEST_SUITE_P(
    Sequences, StorageNoticesTest,
    ::testing::Values(
        Case{"RefusedAgainAndAgain", {N::SaveRefused, N::SaveRefused, N::SaveRefused}, {N::SaveRefused}},
        Case{"RefusedThenResumedThenRefused",
             {N::SaveRefused, N::SavingResumed, N::SavingResumed, N::SaveRefused},
             {N::SaveRefused, N::SavingResumed, N::SaveRefused}},
        Case{"ResumedWithoutARefusal", {N::SavingResumed}, {}},
        Case{"NoStorageThenRefusals", {N::StorageUnavailable, N::SaveRefused}, {N::StorageUnavailable}},
        Case{"NoStorageThenItWorks",
             {N::StorageUnavailable, N::SavingResumed},
             {N::StorageUnavailable, N::SavingResumed}},
        Case{"DamagedFiles",
             {N::DamagedFileSetAside, N::DamagedFileSetAside},
             {N::DamagedFileSetAside, N::DamagedFileSetAside}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
