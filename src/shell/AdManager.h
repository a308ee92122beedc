#pragma once
// AdManager: the app shell's singleton. Made in the loader scene, it shows the loading page, counts
// the app's starts and play time, loads the game scene and lives for the whole run. The game
// reports every page that opens and every step an interstitial advert may follow; the shell paces
// those adverts (no network is attached: a due one is logged), opens the start-of-menu popups and
// the rate prompt, opens the publisher's pages, forwards toasts and keeps the rewarded-video slot.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/device/WebAddress.h"
#include "platform/render/Sprite.h"

namespace engine {
class Object;
}

class AdManager : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<AdManager>& d);

    enum class PageType : int32_t {
        Menu = 0,
        LvlSelection = 1,
        Upgrade = 2,
        InGame = 3,
        LCPage = 4,
        LFPage = 5,
        Pause = 6,
        Settings = 7,
        Store = 8,
        Loading = 9,
        ModeSelection = 10,
        Revive = 11,
        Help = 12,
        exitPage = 13,
        chestPage = 14
    };
    enum class Actiontype : int32_t {
        Launch_Ad = 0,
        Menu_Play = 1,
        LvlSelection_Play = 2,
        Upgrade_Play = 3,
        Lvl_Win = 4,
        Lvl_Fail = 5,
        Pause_Home = 6,
        LC_Next = 7,
        Exit_NoButtonClick = 8
    };
    // The advert network in use; only IronSource changes a decision.
    enum class Ad_Type : int32_t { Admob = 0, IronSource = 1, EngineAds = 2, FB = 3 };

    // Told once whether the player earned the reward of the video it asked for.
    using RewardVideoCallback = std::function<void(bool rewarded)>;

    // The live shell or null: every call from the game goes through `if (AdManager::Instance)`.
    static inline engine::Ref<AdManager> Instance;

    std::vector<int32_t> RatingPopInLevels;  // levels after which the rate prompt may open
    int32_t AdIndexAtRAdsList = -1;
    int32_t AdIndexAtVideoRAdsList = -1;
    int32_t AdDelay = 30;         // seconds of game time between two interstitials
    float LastAdShownTime = -30;  // game time of the last interstitial
    int32_t SessionCount = 0;     // earlier starts of the app
    RewardVideoCallback RewardSuccessEvent;
    engine::Ref<engine::Object> LoadingPage;
    engine::WebAddress MenuAdsJsonLink;  // cross-promotion lists, kept but never fetched
    engine::WebAddress ExitAdsJsonLink;
    bool Menu_CrossPromotion_Ad = false;
    // The surprise gift box is offered in the start popups (once per installation).
    bool SurpriseGift_Active = false;

    // Per action: an interstitial may follow it (the launch switch is not consulted).
    bool Interstitial_Launch_Ad = false, Interstitial_Menu_Play = false,
         Interstitial_LvlSelection_Play = false, Interstitial_Upgrade_Play = false,
         Interstitial_Lvl_Win = false, Interstitial_Lvl_Fail = false, Interstitial_Pause_Home = false,
         Interstitial_Exit_NoButtonClick = false;
    // Per page: a banner belongs on it.
    bool BannerAd_Menu = false, BannerAd_LvlSelection = false, BannerAd_Upgrade = false,
         BannerAd_InGame = false, BannerAd_LCPage = false, BannerAd_LFPage = false, BannerAd_Pause = false,
         BannerAd_Settings = false, BannerAd_Store = false, BannerAd_Help = false, BannerAd_ChestPage = false,
         bannerAd_Exit = false, banner_Modeselection = false, banner_Revive = false;
    // Per page: a native advert belongs on it.
    bool native_ModeSelection = false, native_lcPage = false, native_lfPage = false, native_revive = false,
         native_pausePage = false, native_settingsPage = false, native_ExitPage = false,
         native_HelpPage = false, native_ChestPage = false;

    float AdStartTimer = 0;  // no interstitial before this much total play time, in seconds
    float PlayedTimer = 0;   // play time of all earlier runs, in seconds

    // Cross-promotion data of the menu advert and the exit prompt, read at start from this file
    // under assets/ (see CrossPromotion.h); empty: nothing is promoted.
    std::string CrossPromotionFile;
    std::string MenuAdImgLink;
    std::string MenuAdLinkTo;
    engine::Sprite MenuAdTexture;
    std::vector<engine::Sprite> ExitAdTextureList;
    std::vector<std::string> ExitAdImgLinkList;
    std::vector<std::string> ExitAdLinkToList;
    std::vector<std::string> ExitAdLinkToList_All;
    bool IsMenuAdShown = false;
    bool IsLandScapeGame = false;
    int32_t TotalAvailableMenuAdsCount = 0;
    int32_t CurrentMenuAdIndex = 0;
    int32_t TotalExitAdsCount = 0;

    int32_t Ad_WinCounter = 1;  // an interstitial follows every this-many wins
    int32_t Ad_FailCounter = 1;
    int32_t Ad_StartFromLvl = 0;  // no win or fail interstitial below this level number
    int32_t WinCounter = 0;       // wins since the last win interstitial
    int32_t FailCounter = 0;
    bool IsForceHideBannerAd = false;  // a popup covers the screen
    Ad_Type CurrentAdType = Ad_Type::Admob;
    bool IsShowBannerAd = false;          // what the current page wants
    PageType ShownPage = PageType::Menu;  // the page last reported; the game opens on the menu
    bool isShowNativeAd = false;

    // The publisher's pages that the link buttons open.
    engine::WebAddress MoreGamesLink, FbLikeLink, InstaFollowLink, TwitterFollowLink, YoutubeChannelLink,
        PrivacyPolicyLink, TermsNConditionsLink;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    // A page became visible: banner and native flags for it; on the menu, the start popups.
    void RunActions(PageType CurrentPage, int LvlNo, int score = 0);
    // A step an interstitial may follow; after LC_Next, perhaps the rate prompt.
    void RunActions(Actiontype CurrentAction, int LvlNo);
    void ShowAd();
    // Opens the next start popup, one at a time, only while the menu is the page on show; each
    // popup's close comes back here.
    void CheckNDisplayStartPopUps();
    bool CheckAndDisplayRatePopUp(int LvlNo);
    void CheckNShowBannerAd();
    bool isWifi_OR_Data_Availble();
    void SetDefaultValues();
    // The hook for a remote-configuration loader: resets the pacing and schedules the game scene.
    void SetInitialAdIndex(bool IsGotRemoteData);
    void LoadFirstScene();
    void ShowToast(std::string msg);

    void RequestBannerAd();
    void RequestAd(std::string adUnitID);
    // Kept for the advert networks that rotate sources; nothing rotates here.
    void setNextInterstitialAdIndex() {}
    void setNextVideoAdIndex() {}
    void CheckGoogleSignIn() {}

    void ShowMoreGames();
    void Call_FbLike();
    void Call_InstaFollow();
    void Call_TwitterFollow();
    void Call_YoutubeSubscribe();
    void Call_PrivacyPolicy();
    void Call_TermsNConditions();

    // The rewarded-video slot: one waiting callback, replaced by a newer request, run once.
    void ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    // The advert service's report that the video ended.
    void VideoWatchedSuccessfully(bool isRewarded);
    void RequestRewardVideo();

private:
    void StorePlayedTime();
    void OnSceneLoaded(int index);
    void PaceResultAd(int32_t& counter, int32_t every, bool allowed, int LvlNo);
    void HoldStartPopUps();
    // Opens `address` (with `query` added when not empty) through the device's link opener.
    void OpenLink(const engine::WebAddress& address, const char* action, const char* query = "");

    bool listening_ = false;
};
