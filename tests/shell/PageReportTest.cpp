/*
 * Reports pages to a started shell and checks whether it then wants a banner and a native advert.
 * One table ties a page to the shell's switches for it, and the main test goes through it twice
 * per page: with every switch on, then with the page's own switches off. The other tests cover a
 * page number outside the table and the log line that states the result.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

using engine::LogLevel;
using Page = AdManager::PageType;

// The switches are pointers to members, so one table can name a different field of the shell for
// each page.
struct PageCase {
    Page page;
    const char* name;
    bool AdManager::*banner;  // null: never a banner on this page
    bool AdManager::*native;  // null: never a native advert
};

void PrintTo(const PageCase& c, std::ostream* out) {
    *out << c.name;
}

// Serves both as the list of test cases and as the list of switches to set at once, so a page
// added here is covered by both.
const PageCase kPages[] = {
    {Page::Menu, "Menu", &AdManager::BannerAd_Menu, nullptr},
    {Page::LvlSelection, "LvlSelection", &AdManager::BannerAd_LvlSelection, nullptr},
    {Page::Upgrade, "Upgrade", &AdManager::BannerAd_Upgrade, nullptr},
    {Page::InGame, "InGame", &AdManager::BannerAd_InGame, nullptr},
    {Page::LCPage, "LCPage", &AdManager::BannerAd_LCPage, &AdManager::native_lcPage},
    {Page::LFPage, "LFPage", &AdManager::BannerAd_LFPage, &AdManager::native_lfPage},
    {Page::Pause, "Pause", &AdManager::BannerAd_Pause, &AdManager::native_pausePage},
    {Page::Settings, "Settings", &AdManager::BannerAd_Settings, &AdManager::native_settingsPage},
    {Page::Store, "Store", &AdManager::BannerAd_Store, nullptr},
    {Page::Loading, "Loading", nullptr, nullptr},
    {Page::ModeSelection, "ModeSelection", &AdManager::banner_Modeselection,
     &AdManager::native_ModeSelection},
    {Page::Revive, "Revive", &AdManager::banner_Revive, &AdManager::native_revive},
    {Page::Help, "Help", &AdManager::BannerAd_Help, &AdManager::native_HelpPage},
    {Page::exitPage, "exitPage", &AdManager::bannerAd_Exit, &AdManager::native_ExitPage},
    {Page::chestPage, "chestPage", &AdManager::BannerAd_ChestPage, &AdManager::native_ChestPage},
};

void SetEveryPageSwitch(AdManager& shell, bool on) {
    for (const PageCase& c : kPages) {
        // A null pointer to member must not be applied to an object, so a page without that switch
        // is skipped.
        if (c.banner) shell.*c.banner = on;
        if (c.native) shell.*c.native = on;
    }
}

class ShellPageReport : public ShellTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(ShellPageReport, SetsTheBannerAndNativeFlagsFromThePagesOwnSwitches) {
    const PageCase& c = GetParam();
    AdManager& shell = StartedShell();

    SetEveryPageSwitch(shell, true);
    shell.RunActions(c.page, 4, 999);
    // With everything on, a flag is true just when the page has a switch of that kind; Loading has
    // neither and gives false twice.
    EXPECT_EQ(shell.IsShowBannerAd, c.banner != nullptr);
    EXPECT_EQ(shell.isShowNativeAd, c.native != nullptr);
    EXPECT_TRUE(log.Sink().Contains(
        LogLevel::Error, std::string("------- RunActions pageType=") + c.name + " Currentlevelnumber4"));

    // Only this page's own switches count: the others all on, its own off.
    if (c.banner) shell.*c.banner = false;
    if (c.native) shell.*c.native = false;
    // The flags may still be true from the first report, so this one has to write them anew and
    // not only raise them.
    shell.RunActions(c.page, 4);
    EXPECT_FALSE(shell.IsShowBannerAd);
    EXPECT_FALSE(shell.isShowNativeAd);
    EXPECT_EQ(log.Sink().Lines().back(),
              (engine::LogLine{LogLevel::Error, "ishowbannerAD::FalseIsForceHideBannerAdFalse"}));
}

INSTANTIATE_TEST_SUITE_P(Shell, ShellPageReport, ::testing::ValuesIn(kPages), CaseName());

TEST_F(ShellTest, APageOutsideTheListWantsNoAdvertsAndIsLoggedByNumber) {
    AdManager& shell = StartedShell();
    SetEveryPageSwitch(shell, true);
    // A page with both switches on comes first, so the false flags afterwards show that an unknown
    // page clears them instead of leaving the old ones.
    shell.RunActions(Page::Pause, 1);
    shell.RunActions(static_cast<Page>(15), 1);
    EXPECT_FALSE(shell.IsShowBannerAd);
    EXPECT_FALSE(shell.isShowNativeAd);
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "------- RunActions pageType=15 Currentlevelnumber1"));
}

TEST_F(ShellTest, TheBannerLineWritesBothFlagsAsTrueOrFalse) {
    AdManager& shell = StartedShell([](AdManager& s) { s.BannerAd_Store = true; });
    shell.IsForceHideBannerAd = true;
    shell.RunActions(Page::Store, 1);
    // Forcing the banner hidden does not change what the page asks for: the first flag stays true
    // and the two are logged side by side.
    EXPECT_EQ(log.Sink().Lines().back(),
              (engine::LogLine{LogLevel::Error, "ishowbannerAD::TrueIsForceHideBannerAdTrue"}));
}

}  // namespace
}  // namespace shell_tests
