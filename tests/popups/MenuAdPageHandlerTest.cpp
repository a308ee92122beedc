/*
 * Checks the menu advert popup together with the shell that decides when it opens. Reporting the
 * menu page to the shell starts a wait of about a second, after which the advert opens with the
 * shell's picture; closing it lets the next start popup have its turn. The tests move game time
 * with RunUntil, and their 1.05 s steps end just past that wait.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "popups/MenuAdPageHandler.h"
#include "shell/ShellPopups.h"
#include "shell/ShellTest.h"
#include "shell/TestPopups.h"

namespace shell_tests {
namespace {

// The menu advert as its template lays it out, and a shell that holds one advert to show.
class MenuAdvert : public ShellTest {
protected:
    MenuAdvert() {
        engine::Scene& scene = engine.GetScene();
        engine::Object& holder = scene.CreateObject("MenuAdPage", nullptr, true);
        main = &scene.CreateObject("Main", &holder.GetTransform(), true);
        picture = &scene.CreateObject("MenuAd_PictureBtn", &main->GetTransform(), true)
                       .AddComponent<engine::Image>();
        closeBtn = &scene.CreateObject("MenuAd_CloseBtn", &main->GetTransform(), true);
        advert = &holder.AddComponent<MenuAdPageHandler>();
        advert->MainObj = main;
        advert->MenuAdImgNew = picture;
        advert->CloseBtn = closeBtn;
        scene.FinishBuilding(holder);
    }
    float CloseScale() const { return closeBtn->GetTransform().LocalScale().x; }

    // Member initialisers run before the constructor's body, so the shell is already started, with
    // its advert data set, when the popup is built and finished.
    AdManager& shell = StartedShell([](AdManager& s) {
        s.Menu_CrossPromotion_Ad = true;
        s.MenuAdTexture = engine::Sprite::Placeholder("garden");
        s.MenuAdLinkTo = "com.pixelbricksgames.brickgarden";
        s.CurrentMenuAdIndex = 2;
    });
    engine::Object* main = nullptr;
    engine::Image* picture = nullptr;
    engine::Object* closeBtn = nullptr;
    MenuAdPageHandler* advert = nullptr;
};

TEST_F(MenuAdvert, WaitsHiddenAsTheShellsMenuAdvert) {
    EXPECT_EQ(ShellPopups::menuAdvert.Get(), advert);
    EXPECT_FALSE(advert->IsOpen());
}

// The advert must still be closed right after the report, which shows that the wait is real.
// Reading the preference with a default of -1 keeps a missing key from passing for the stored
// index 2.
TEST_F(MenuAdvert, TheMenuOpensItASecondLaterWithThePictureAndRemembersWhichOne) {
    shell.RunActions(AdManager::PageType::Menu, 1);
    EXPECT_FALSE(advert->IsOpen());
    RunUntil(engine::Time::GameTime() + 1.05);
    EXPECT_TRUE(advert->IsOpen());
    EXPECT_TRUE(shell.IsMenuAdShown);
    EXPECT_EQ(picture->sprite.Name(), "garden");
    EXPECT_EQ(engine::Prefs::Active().GetInt("CurrentMenuAdIndex", -1), 2);
    EXPECT_EQ(Count("----- show Menu ad"), 1);
}

// Seen from opening, the scale is 0 at 2.5 s, above 0 at 3.1 s and 1 at 3.6 s, so the button
// starts to grow between the first two moments and is full size by the last.
TEST_F(MenuAdvert, TheCloseButtonCannotBeSeenForTheFirstSecondsThenGrowsIn) {
    advert->Open();
    EXPECT_EQ(CloseScale(), 0.0f);
    RunUntil(engine::Time::GameTime() + 2.5);
    EXPECT_EQ(CloseScale(), 0.0f) << "still out of reach at 2.5 s";
    RunUntil(engine::Time::GameTime() + 0.6);
    EXPECT_GT(CloseScale(), 0.0f);
    RunUntil(engine::Time::GameTime() + 0.5);
    EXPECT_FLOAT_EQ(CloseScale(), 1.0f);
}

TEST_F(MenuAdvert, ThePictureOpensThePromotedGamesStorePageAndCloses) {
    advert->Open();
    advert->MenuAdClick();
    EXPECT_FALSE(advert->IsOpen());
    ASSERT_EQ(links->opened.size(), 1u);
    EXPECT_EQ(links->opened[0],
              "https://play.google.com/store/apps/details?id=com.pixelbricksgames.brickgarden");
    // The log line carries the bare app id, while the opened address has the store page put in
    // front of it.
    EXPECT_EQ(Count("MenuAdLink=com.pixelbricksgames.brickgarden"), 1);
}

TEST_F(MenuAdvert, ClosingGoesOnWithTheStartPopups) {
    TestGiftBox& gift = engine.GetScene().CreateObject("GiftBox").AddComponent<TestGiftBox>();
    ShellPopups::giftBox = &gift;
    shell.RunActions(AdManager::PageType::Menu, 1);  // the game scene's start reports the menu twice
    shell.RunActions(AdManager::PageType::Menu, 1);
    RunUntil(engine::Time::GameTime() + 1.05);
    ASSERT_TRUE(advert->IsOpen());
    EXPECT_EQ(gift.opened, 0) << "one popup at a time";
    // Closing starts a fresh wait before the gift box opens. Its count ends at 1, so the doubled
    // menu report does not open it twice.
    advert->Close();
    EXPECT_FALSE(advert->IsOpen());
    RunUntil(engine::Time::GameTime() + 1.05);
    EXPECT_EQ(gift.opened, 1);
    EXPECT_TRUE(shell.IsForceHideBannerAd) << "the gift box covers the screen now";
}

TEST_F(MenuAdvert, AtMostOncePerRun) {
    shell.RunActions(AdManager::PageType::Menu, 1);
    RunUntil(engine::Time::GameTime() + 1.05);
    advert->Close();
    // The second report gets the same 1.05 s as the first, so a repeat would have had time to
    // open.
    shell.RunActions(AdManager::PageType::Menu, 1);
    RunUntil(engine::Time::GameTime() + 1.05);
    EXPECT_FALSE(advert->IsOpen());
    EXPECT_EQ(Count("----- show Menu ad"), 1);
}

}  // namespace
}  // namespace shell_tests
