#include <gtest/gtest.h>

#include <ostream>

#include "platform/prefs/Prefs.h"
#include "shell/ShellPopups.h"
#include "shell/ShellTest.h"
#include "shell/TestPopups.h"

namespace shell_tests {
namespace {

using engine::LogLevel;

class ShellStartPopups : public ShellTest {
protected:
    // Stores the new component in the slot the shell opens from, and hands back the concrete type
    // so that a test can set its answers and read its counter.
    template <typename T>
    T& Popup(engine::Ref<engine::Component>& slot, const char* name) {
        T& popup = engine.GetScene().CreateObject(name).AddComponent<T>();
        slot = &popup;
        return popup;
    }
    // Everything on the menu waiting: the advert with its picture, a bonus, a gift.
    void AllWaiting() {
        // The advert needs both the switch and a picture; with the switch alone the chain passes
        // it over.
        shell.Menu_CrossPromotion_Ad = true;
        shell.MenuAdTexture = engine::Sprite::Placeholder("promo");
    }
    // The popups' Open calls wait a second of game time.
    void PassASecond() { RunUntil(engine::Time::GameTime() + 1.0); }

    // Members are initialised in this order, so the shell has started before the popups are
    // created, and the slots are filled before a test body runs.
    AdManager& shell = StartedShell();
    TestMenuAdvert& advert = Popup<TestMenuAdvert>(ShellPopups::menuAdvert, "MenuAd");
    TestDailyBonus& bonus = Popup<TestDailyBonus>(ShellPopups::dailyBonus, "DailyBonus");
    TestGiftBox& gift = Popup<TestGiftBox>(ShellPopups::giftBox, "GiftBox");
};

TEST_F(ShellStartPopups, TheMenuAdvertComesFirstOneSecondLaterAndOncePerRun) {
    AllWaiting();
    shell.RunActions(AdManager::PageType::Menu, 1);
    EXPECT_TRUE(shell.IsForceHideBannerAd);
    EXPECT_TRUE(shell.IsMenuAdShown);
    engine.RunFrames(58);
    EXPECT_EQ(advert.opened, 0);
    PassASecond();
    EXPECT_EQ(advert.opened, 1);
    EXPECT_EQ(gift.opened, 0);

    advert.shown = false;  // the advert closes, and the daily bonus was dealt with: on to the gift
    bonus.checked = true;
    shell.CheckNDisplayStartPopUps();
    PassASecond();
    EXPECT_EQ(advert.opened, 1) << "at most once per run";
    EXPECT_EQ(gift.opened, 1);
}

TEST_F(ShellStartPopups, WithoutAPictureTheMenuAdvertIsSkipped) {
    shell.Menu_CrossPromotion_Ad = true;
    bonus.checked = true;
    shell.CheckNDisplayStartPopUps();
    PassASecond();
    EXPECT_EQ(advert.opened, 0);
    EXPECT_FALSE(shell.IsMenuAdShown);
    EXPECT_EQ(gift.opened, 1);
}

TEST_F(ShellStartPopups, AWaitingDailyBonusOpensOneSecondLaterAndStopsTheChain) {
    shell.CheckNDisplayStartPopUps();
    EXPECT_TRUE(shell.IsForceHideBannerAd);
    engine.RunFrames(58);
    EXPECT_EQ(bonus.opened, 0);
    PassASecond();
    EXPECT_EQ(bonus.opened, 1);
    // The gift is active and ready by default, so its 0 comes from the chain stopping at the
    // bonus.
    EXPECT_EQ(gift.opened, 0) << "the gift waits for the calendar to close";
    EXPECT_EQ(Count("------- Check NShowBannerAd IsShowBannerAd=False"), 1);
}

// The menu reports itself twice as the game scene starts and again whenever it shows. Whenever the
// extra reports come, one start popup is on screen at a time and each opens once.
struct ReportsCase {
    const char* name;
    bool twiceAtOnce;      // the scene's start: two reports in the same frame
    bool againWhileShown;  // a report while a popup is on screen
    bool againAfterClose;  // a report right after a popup's close asked on
};

void PrintTo(const ReportsCase& c, std::ostream* out) {
    *out << c.name;
}

class ShellStartPopupsReported : public ShellStartPopups, public ::testing::WithParamInterface<ReportsCase> {
protected:
    int OnScreen() const { return int{advert.shown} + int{bonus.shown} + int{gift.shown}; }
    void Report() { shell.RunActions(AdManager::PageType::Menu, 1); }
    // The popup on screen closes as its own close does, which asks the chain for the next one.
    void Close(OpenCounter& popup) {
        popup.shown = false;
        shell.CheckNDisplayStartPopUps();
        if (GetParam().againAfterClose) Report();
        PassASecond();
    }
    void ReportWhileShown() {
        if (!GetParam().againWhileShown) return;
        Report();
        PassASecond();
    }
};

TEST_P(ShellStartPopupsReported, OnePopupAtATimeEachOnce) {
    AllWaiting();
    Report();
    if (GetParam().twiceAtOnce) Report();
    PassASecond();
    ReportWhileShown();
    EXPECT_EQ(advert.opened, 1);
    EXPECT_EQ(OnScreen(), 1) << "the advert alone";

    Close(advert);
    ReportWhileShown();
    EXPECT_EQ(bonus.opened, 1);
    EXPECT_EQ(OnScreen(), 1) << "the daily bonus alone";

    bonus.checked = true;
    Close(bonus);
    ReportWhileShown();
    EXPECT_EQ(gift.opened, 1);
    EXPECT_EQ(OnScreen(), 1) << "the gift box alone";

    gift.ready = false;  // a closed gift waits for the next scene
    Close(gift);
    Report();
    PassASecond();
    EXPECT_EQ(advert.opened + bonus.opened + gift.opened, 3) << "each once";
    EXPECT_EQ(OnScreen(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shell, ShellStartPopupsReported,
                         ::testing::Values(ReportsCase{"Once", false, false, false},
                                           ReportsCase{"TwiceAtTheStart", true, false, false},
                                           ReportsCase{"AgainWhileAPopupIsUp", false, true, false},
                                           ReportsCase{"AgainAfterEachClose", false, false, true},
                                           ReportsCase{"AllOfThem", true, true, true}),
                         CaseName());

TEST_F(ShellStartPopups, NoBonusToClaimGoesOnToTheGift) {
    // The bonus stays unchecked here: having nothing to claim is enough on its own to move the
    // chain on.
    bonus.available = false;
    shell.CheckNDisplayStartPopUps();
    EXPECT_TRUE(shell.IsForceHideBannerAd);
    PassASecond();
    EXPECT_EQ(gift.opened, 1);
}

// Leaving the menu for another page before a popup's open comes due holds the popup back; it opens
// a second after the menu shows again. Each popup of the chain, left for each page the menu leads to.
struct LeftCase {
    const char* name;
    int waiting;  // 0: the advert, 1: the daily bonus, 2: the gift box
    AdManager::PageType left;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in place of
// raw bytes.
void PrintTo(const LeftCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds only the parameter interface, because the fixture already brings the test base class and
// TestWithParam would bring a second one.
class ShellStartPopupsLeft : public ShellStartPopups, public ::testing::WithParamInterface<LeftCase> {
protected:
    // Returns the shared counter base so that one test body serves three popup types; a number
    // other than 0 or 1 means the gift.
    OpenCounter& Waiting(int which) {
        if (which == 0) return advert;
        if (which == 1) return bonus;
        return gift;
    }
};

TEST_P(ShellStartPopupsLeft, APopupDueAfterThePlayerLeftTheMenuWaitsForTheMenu) {
    const LeftCase& c = GetParam();
    // Case 1 needs no setup, since the bonus waits by default. Case 2 marks the bonus as checked,
    // or the chain would stop there before the gift.
    if (c.waiting == 0) AllWaiting();
    if (c.waiting == 2) bonus.checked = true;
    OpenCounter& popup = Waiting(c.waiting);
    shell.RunActions(AdManager::PageType::Menu, 1);
    // 30 frames are well inside the second, so the player leaves while the open is still pending.
    engine.RunFrames(30);
    shell.RunActions(c.left, 1);
    EXPECT_FALSE(shell.IsForceHideBannerAd) << "nothing covers the page left to";
    PassASecond();
    PassASecond();
    EXPECT_EQ(popup.opened, 0) << "not over the page the player went to";
    shell.CheckNDisplayStartPopUps();  // a popup closing elsewhere asks on
    PassASecond();
    EXPECT_EQ(popup.opened, 0);

    shell.RunActions(AdManager::PageType::Menu, 1);
    PassASecond();
    EXPECT_EQ(popup.opened, 1) << "back on the menu";
    // In the advert case the bonus and gift are waiting too, so the sum also catches a popup that
    // opened out of turn.
    EXPECT_EQ(advert.opened + bonus.opened + gift.opened, 1) << "one at a time";
}

// Each popup is left for two different pages. GoogleTest needs the case names to be unique within
// the suite.
INSTANTIATE_TEST_SUITE_P(Shell, ShellStartPopupsLeft,
                         ::testing::Values(LeftCase{"AdvertLevelList", 0, AdManager::PageType::LvlSelection},
                                           LeftCase{"AdvertPlay", 0, AdManager::PageType::InGame},
                                           LeftCase{"BonusSkins", 1, AdManager::PageType::Store},
                                           LeftCase{"BonusWheel", 1, AdManager::PageType::Upgrade},
                                           LeftCase{"GiftPlay", 2, AdManager::PageType::InGame},
                                           LeftCase{"GiftModes", 2, AdManager::PageType::ModeSelection}),
                         CaseName());

struct GiftCase {
    const char* name;
    bool active;
    bool ready;
    int claimed;  // stored "Surprise_Gift_ClaimCount"; -1: absent
    bool opens;
};

void PrintTo(const GiftCase& c, std::ostream* out) {
    *out << c.name;
}

class ShellGiftBoxOffer : public ShellStartPopups, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(ShellGiftBoxOffer, OffersTheGiftOnlyWhileItIsOnReadyAndUnclaimed) {
    const GiftCase& c = GetParam();
    // Takes the bonus out of the way so that the result depends on the gift's conditions alone.
    bonus.checked = true;
    gift.active = c.active;
    gift.ready = c.ready;
    if (c.claimed >= 0) engine::Prefs::Active().SetInt("Surprise_Gift_ClaimCount", c.claimed);
    shell.CheckNDisplayStartPopUps();
    PassASecond();
    EXPECT_EQ(gift.opened, c.opens ? 1 : 0);
    // A refused gift must not hide the banner, as no popup is coming to cover the page.
    EXPECT_EQ(shell.IsForceHideBannerAd, c.opens);
}

INSTANTIATE_TEST_SUITE_P(Shell, ShellGiftBoxOffer,
                         ::testing::Values(GiftCase{"NeverClaimed", true, true, -1, true},
                                           GiftCase{"ClaimedNone", true, true, 0, true},
                                           GiftCase{"ClaimedTheOneGift", true, true, 1, false},
                                           GiftCase{"SwitchedOff", false, true, -1, false},
                                           GiftCase{"ClosedThisScene", true, false, -1, false}),
                         CaseName());

TEST_F(ShellStartPopups, EverySceneLoadMakesTheGiftReadyAgain) {
    // Both objects have to outlive the load, or the references used below would point at destroyed
    // components.
    shell.GetObject().SetSurvivesLoads(true);
    gift.GetObject().SetSurvivesLoads(true);
    gift.ready = false;
    engine.Scenes().SetBuildList({"Nowhere"});
    engine.Scenes().LoadNow(0);  // no such file: logged, and the scene-loaded notice still comes
    EXPECT_TRUE(gift.ready);
    EXPECT_EQ(Count("OnSceneLoaded first scene=Nowhere"), 0) << "only the game scene hides the loading page";
}

TEST_F(ShellTest, WithNoPopupsAroundTheChainEndsWithTheBannerShown) {
    AdManager& shell = StartedShell([](AdManager& s) { s.BannerAd_Menu = true; });
    // Starts as true so that the check below proves the end of the chain clears it.
    shell.IsForceHideBannerAd = true;
    shell.RunActions(AdManager::PageType::Menu, 1);
    EXPECT_FALSE(shell.IsForceHideBannerAd);
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "------- Check NShowBannerAd IsShowBannerAd=True"));
    EXPECT_EQ(Errors(), 3) << "the two report lines and the banner line, nothing else";
}

TEST_F(ShellTest, AMenuAdvertThatCannotBeFoundIsLoggedAndTheChainGoesOn) {
    AdManager& shell = StartedShell([](AdManager& s) {
        s.Menu_CrossPromotion_Ad = true;
        s.MenuAdTexture = engine::Sprite::Placeholder("promo");
    });
    shell.CheckNDisplayStartPopUps();
    // A failed opening must not count as the showing, although the switch and picture were both
    // there.
    EXPECT_FALSE(shell.IsMenuAdShown);
    EXPECT_TRUE(log.Sink().Contains(LogLevel::Error, "shell: no menu advert is registered to open"));
}

}  // namespace
}  // namespace shell_tests
