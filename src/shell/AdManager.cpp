/*
 * Paces adverts and popups for the game and takes it from the loader scene to scene 1. The game
 * reports pages and actions through the two RunActions overloads: a page looks up its banner and
 * native switches and starts or holds the start popups, while an action reaches ShowAd through its
 * switch or a win or fail counter. ShowAd then applies two time gates, built on PlayedTimer and
 * LastAdShownTime, which SetDefaultValues has to set first. The start popups share IsMenuAdShown
 * and IsForceHideBannerAd with the page handling. A rewarded video request parks its callback
 * until VideoWatchedSuccessfully delivers the result.
 */
#include "shell/AdManager.h"

#include <algorithm>
#include <climits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/ScreenSleep.h"
#include "platform/log/BoolText.h"
#include "platform/log/FloatText.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "popups/ToastHandler.h"
#include "shell/AdManagerTables.h"
#include "shell/CrossPromotion.h"
#include "shell/ShellPopups.h"
#include "shell/StoredValues.h"

using engine::Log;

namespace {

using Descriptor = engine::ComponentDescriptor<AdManager>;

// The loader scene's wait before the game scene; a longer one once remote advert data came in.
constexpr engine::GameDuration kFirstSceneDelay = engine::GameSeconds(2);
constexpr engine::GameDuration kFirstSceneDelayWithRemoteData = engine::GameSeconds(3);
// The menu is on screen a moment before a start popup covers it.
constexpr engine::GameDuration kStartPopupDelay = engine::GameSeconds(1);

// Pacing numbers, the loading page and the addresses the shell opens or keeps.
void DescribeSettings(Descriptor& d) {
    d.Field("RatingPopInLevels", &AdManager::RatingPopInLevels)
        .Field("AdDelay", &AdManager::AdDelay)
        .Field("LoadingPage", &AdManager::LoadingPage)
        .Field("MenuAdsJsonLink", &AdManager::MenuAdsJsonLink)
        .Field("ExitAdsJsonLink", &AdManager::ExitAdsJsonLink)
        .Field("AdStartTimer", &AdManager::AdStartTimer)
        .Field("CrossPromotionFile", &AdManager::CrossPromotionFile)
        .Field("TotalAvailableMenuAdsCount", &AdManager::TotalAvailableMenuAdsCount)
        .Field("CurrentMenuAdIndex", &AdManager::CurrentMenuAdIndex)
        .Field("TotalExitAdsCount", &AdManager::TotalExitAdsCount)
        .Field("Ad_WinCounter", &AdManager::Ad_WinCounter)
        .Field("Ad_FailCounter", &AdManager::Ad_FailCounter)
        .Field("CurrentAdType", &AdManager::CurrentAdType)
        .Field("MoreGamesLink", &AdManager::MoreGamesLink)
        .Field("FbLikeLink", &AdManager::FbLikeLink)
        .Field("InstaFollowLink", &AdManager::InstaFollowLink)
        .Field("TwitterFollowLink", &AdManager::TwitterFollowLink)
        .Field("YoutubeChannelLink", &AdManager::YoutubeChannelLink)
        .Field("PrivacyPolicyLink", &AdManager::PrivacyPolicyLink)
        .Field("TermsNConditionsLink", &AdManager::TermsNConditionsLink);
}

// Which adverts belong where: one switch per action, page and popup.
void DescribeSwitches(Descriptor& d) {
    // The same members are reached through member pointers: RunActions asks a lookup for a page's
    // or action's ShellSwitch and reads it on this object. A value set here therefore takes effect
    // without further wiring.
    d.Field("Menu_CrossPromotion_Ad", &AdManager::Menu_CrossPromotion_Ad)
        .Field("SurpriseGift_Active", &AdManager::SurpriseGift_Active)
        .Field("Interstitial_Launch_Ad", &AdManager::Interstitial_Launch_Ad)
        .Field("Interstitial_Menu_Play", &AdManager::Interstitial_Menu_Play)
        .Field("Interstitial_LvlSelection_Play", &AdManager::Interstitial_LvlSelection_Play)
        .Field("Interstitial_Upgrade_Play", &AdManager::Interstitial_Upgrade_Play)
        .Field("Interstitial_Lvl_Win", &AdManager::Interstitial_Lvl_Win)
        .Field("Interstitial_Lvl_Fail", &AdManager::Interstitial_Lvl_Fail)
        .Field("Interstitial_Pause_Home", &AdManager::Interstitial_Pause_Home)
        .Field("Interstitial_Exit_NoButtonClick", &AdManager::Interstitial_Exit_NoButtonClick)
        .Field("BannerAd_Menu", &AdManager::BannerAd_Menu)
        .Field("BannerAd_LvlSelection", &AdManager::BannerAd_LvlSelection)
        .Field("BannerAd_Upgrade", &AdManager::BannerAd_Upgrade)
        .Field("BannerAd_InGame", &AdManager::BannerAd_InGame)
        .Field("BannerAd_LCPage", &AdManager::BannerAd_LCPage)
        .Field("BannerAd_LFPage", &AdManager::BannerAd_LFPage)
        .Field("BannerAd_Pause", &AdManager::BannerAd_Pause)
        .Field("BannerAd_Settings", &AdManager::BannerAd_Settings)
        .Field("BannerAd_Store", &AdManager::BannerAd_Store)
        .Field("BannerAd_Help", &AdManager::BannerAd_Help)
        .Field("BannerAd_ChestPage", &AdManager::BannerAd_ChestPage)
        .Field("bannerAd_Exit", &AdManager::bannerAd_Exit)
        .Field("banner_Modeselection", &AdManager::banner_Modeselection)
        .Field("banner_Revive", &AdManager::banner_Revive)
        .Field("native_ModeSelection", &AdManager::native_ModeSelection)
        .Field("native_lcPage", &AdManager::native_lcPage)
        .Field("native_lfPage", &AdManager::native_lfPage)
        .Field("native_revive", &AdManager::native_revive)
        .Field("native_pausePage", &AdManager::native_pausePage)
        .Field("native_settingsPage", &AdManager::native_settingsPage)
        .Field("native_ExitPage", &AdManager::native_ExitPage)
        .Field("native_HelpPage", &AdManager::native_HelpPage)
        .Field("native_ChestPage", &AdManager::native_ChestPage);
}

// What buttons bind to and what is invoked by name.
void DescribeMethods(Descriptor& d) {
    // The names are plain strings that the compiler does not check against their users.
    // "LoadFirstScene", for one, must stay equal to the text passed to Invoke and CancelInvoke in
    // Start and SetInitialAdIndex.
    d.Method("LoadFirstScene", &AdManager::LoadFirstScene)
        .Method("SetInitialAdIndex", &AdManager::SetInitialAdIndex)
        .Method("SetDefaultValues", &AdManager::SetDefaultValues)
        .Method("ShowAd", &AdManager::ShowAd)
        .Method("CheckNDisplayStartPopUps", &AdManager::CheckNDisplayStartPopUps)
        .Method("CheckNShowBannerAd", &AdManager::CheckNShowBannerAd)
        .Method("ShowToast", &AdManager::ShowToast)
        .Method("RequestBannerAd", &AdManager::RequestBannerAd)
        .Method("RequestAd", &AdManager::RequestAd)
        .Method("setNextInterstitialAdIndex", &AdManager::setNextInterstitialAdIndex)
        .Method("setNextVideoAdIndex", &AdManager::setNextVideoAdIndex)
        .Method("CheckGoogleSignIn", &AdManager::CheckGoogleSignIn)
        .Method("ShowMoreGames", &AdManager::ShowMoreGames)
        .Method("Call_FbLike", &AdManager::Call_FbLike)
        .Method("Call_InstaFollow", &AdManager::Call_InstaFollow)
        .Method("Call_TwitterFollow", &AdManager::Call_TwitterFollow)
        .Method("Call_YoutubeSubscribe", &AdManager::Call_YoutubeSubscribe)
        .Method("Call_PrivacyPolicy", &AdManager::Call_PrivacyPolicy)
        .Method("Call_TermsNConditions", &AdManager::Call_TermsNConditions)
        .Method("VideoWatchedSuccessfully", &AdManager::VideoWatchedSuccessfully)
        .Method("RequestRewardVideo", &AdManager::RequestRewardVideo);
}

// Game time as a plain float, to be added to and compared with PlayedTimer, LastAdShownTime and
// AdStartTimer. It is not engine::GameSeconds, which builds the durations used for the delays
// above.
float GameSeconds() {
    return static_cast<float>(engine::Time::GameTime());
}

// Null when the component's scene belongs to no engine.
engine::SceneManager* ScenesOf(const engine::Component& component) {
    engine::Engine* engine = component.GetScene().GetEngine();
    return engine ? &engine->Scenes() : nullptr;
}

}  // namespace

void AdManager::Describe(engine::ComponentDescriptor<AdManager>& d) {
    DescribeSettings(d);
    DescribeSwitches(d);
    DescribeMethods(d);
}

void AdManager::Awake() {
    Instance = this;
    // Covers the loader scene; OnSceneLoaded takes it away once scene 1 is in.
    if (LoadingPage) LoadingPage->SetActive(true);
    // A square screen counts as portrait, since the width must be strictly greater.
    IsLandScapeGame = engine::Screen::Width() > engine::Screen::Height();
    engine::ScreenSleep::Active().SetNeverSleep(true);
}

// Registered once and left in place: the handler only acts while this shell is alive and enabled,
// so nothing has to reach the scene manager from OnDisable, which also runs while the engine is
// being torn down.
void AdManager::OnEnable() {
    engine::SceneManager* scenes = ScenesOf(*this);
    // Without the flag, disabling and enabling the shell would add a second listener, and
    // OnSceneLoaded would run twice for each load. When there is no scene manager the flag stays
    // false, so a later enable tries again.
    if (!scenes || listening_) return;
    listening_ = true;
    scenes->AddLoadedListener([self = engine::Ref<AdManager>(this)](const std::string&, int index) {
        if (self && self->IsActiveAndEnabled()) self->OnSceneLoaded(index);
    });
}

void AdManager::Start() {
    // Comes first because it reads PlayedTimer from the store. Until then StorePlayedTime would
    // write a total that lacks the time already stored.
    SetDefaultValues();
    FailCounter = 0;
    Ad_StartFromLvl = 0;
    WinCounter = 0;
    SessionCount = ReadStoredCount("SessionCount");
    // The member keeps the count as read while the store gets one more: 4 read here means 5 stored
    // for the next run. At INT_MAX the count stays put, because adding 1 would overflow a signed
    // int.
    engine::Prefs::Active().SetInt("SessionCount", SessionCount == INT_MAX ? SessionCount : SessionCount + 1);
    LoadCrossPromotion(*this, CrossPromotionFile);
    // A provisional date for the load: SetInitialAdIndex cancels it and sets a new one if it is
    // called in time.
    Invoke("LoadFirstScene", kFirstSceneDelay);
}

void AdManager::OnDestroy() {
    Log::Info("---------- AdController OnDestroy");
    StorePlayedTime();
}

void AdManager::OnApplicationQuit() {
    Log::Info("OnApplicationQuit");
    StorePlayedTime();
}

// Writes a whole total, not an increment. With 100 s read from the store and 20 s of game time it
// stores 120, and a second call at the same moment stores 120 again. That is why it can be called
// from each RunActions as well as on destroy and on quit.
void AdManager::StorePlayedTime() {
    engine::Prefs::Active().SetFloat("PlayedTime", PlayedTimer + GameSeconds());
}

void AdManager::SetDefaultValues() {
    PlayedTimer = ReadStoredSeconds("PlayedTime");
    AdIndexAtRAdsList = -1;
    AdIndexAtVideoRAdsList = -1;
    IsMenuAdShown = false;
    // So the first interstitial of a run is not held back by the delay.
    LastAdShownTime = static_cast<float>(-AdDelay);
}

void AdManager::SetInitialAdIndex(bool IsGotRemoteData) {
    Log::Error("------- SetInitialAdIndex");
    SetDefaultValues();
    // A reschedule, not a second load: the game scene must start once.
    CancelInvoke("LoadFirstScene");
    if (IsGotRemoteData) {
        Log::Error("----- Set Initial AdIndex Got Remote data");
        Log::Error("load first scene call 111111");
        Invoke("LoadFirstScene", kFirstSceneDelayWithRemoteData);
    } else {
        Log::Error("load first scene call 22222222");
        Invoke("LoadFirstScene", kFirstSceneDelay);
    }
}

void AdManager::LoadFirstScene() {
    Log::Error("------- LoadFirst scene");
    if (engine::SceneManager* scenes = ScenesOf(*this)) scenes->LoadScene(1);
}

void AdManager::OnSceneLoaded(int index) {
    // Done for any scene that loads, before the index is looked at. The popup chain asks for this
    // readiness before it offers the gift box.
    if (auto* gift = ShellPopups::As<GiftBoxPopup>(ShellPopups::giftBox)) gift->SetReadyToDisplay(true);
    // Index 1 is the scene LoadFirstScene asks for; the loading page stays up for others.
    if (index != 1) return;
    Log::Error("OnSceneLoaded first scene=" + ScenesOf(*this)->ActiveSceneName());
    if (LoadingPage) LoadingPage->SetActive(false);
}

void AdManager::RunActions(PageType CurrentPage, int LvlNo, int /*score*/) {
    Log::Error(std::string("------- RunActions pageType=") + NameOf(CurrentPage) + " Currentlevelnumber" +
               std::to_string(LvlNo));
    StorePlayedTime();
    // Both flags are cleared first because a page without a switch gets a null pointer from the
    // lookup and must not inherit the previous page's setting.
    IsShowBannerAd = false;
    isShowNativeAd = false;
    if (ShellSwitch banner = BannerSwitchOf(CurrentPage)) IsShowBannerAd = this->*banner;
    if (ShellSwitch native = NativeSwitchOf(CurrentPage)) isShowNativeAd = this->*native;
    // Set before the popup check, which returns at once unless the page on show is the menu.
    ShownPage = CurrentPage;
    if (CurrentPage == PageType::Menu) {
        CheckNDisplayStartPopUps();
    } else {
        // Any page other than the menu withdraws popups that are scheduled but not yet open.
        HoldStartPopUps();
    }
    Log::Error(std::string("ishowbannerAD::") + engine::TrueFalse(IsShowBannerAd) + "IsForceHideBannerAd" +
               engine::TrueFalse(IsForceHideBannerAd));
}

void AdManager::RunActions(Actiontype CurrentAction, int LvlNo) {
    Log::Error(std::string("------- RunActions ActionType=") + NameOf(CurrentAction) + " Currentlevelnumber" +
               std::to_string(LvlNo));
    StorePlayedTime();
    switch (CurrentAction) {
        case Actiontype::Lvl_Win:
            // Wins and losses are counted apart, each against its own limit, so a run of losses
            // does not bring the next win advert closer.
            PaceResultAd(WinCounter, Ad_WinCounter, Interstitial_Lvl_Win, LvlNo);
            break;
        case Actiontype::Lvl_Fail:
            PaceResultAd(FailCounter, Ad_FailCounter, Interstitial_Lvl_Fail, LvlNo);
            break;
        case Actiontype::LC_Next:
            // Moving on from a won level may bring the rating prompt, and this path asks for no
            // interstitial.
            CheckAndDisplayRatePopUp(LvlNo);
            break;
        default:
            // The lookup gives null for an action that has no interstitial; the null test has to
            // come before the switch is read through the pointer.
            if (ShellSwitch allowed = InterstitialSwitchOf(CurrentAction); allowed && this->*allowed)
                ShowAd();
    }
}

// Takes the counter by reference so that the reset reaches WinCounter or FailCounter itself. With
// `every` at 3, the first two results only count and the third calls ShowAd and starts again from
// 0. While the switch is off or the level is below Ad_StartFromLvl the counter keeps rising, so
// the first result that qualifies afterwards can show an advert at once.
void AdManager::PaceResultAd(int32_t& counter, int32_t every, bool allowed, int LvlNo) {
    ++counter;
    if (allowed && counter >= every && LvlNo >= Ad_StartFromLvl) {
        ShowAd();
        counter = 0;
    }
}

void AdManager::ShowAd() {
    const float t = GameSeconds();
    // Counts stored play time as well as this run's. With AdStartTimer at 60 and 40 s already
    // played, the gate opens 20 s into the run; a player with 60 s or more stored passes it
    // immediately. Returning here leaves LastAdShownTime alone.
    if (AdStartTimer > PlayedTimer + t) {
        Log::Info("------- Wait for AdStartTimer PlayedTime=" + engine::ShortestFloatText(PlayedTimer + t) +
                  " AdStartTimer=" + engine::ShortestFloatText(AdStartTimer));
        return;
    }
    Log::Info("AdIndexAtRadsList=" + std::to_string(AdIndexAtRAdsList) +
              "::time=" + engine::ShortestFloatText(t) + "::lastadshowntime=" +
              engine::ShortestFloatText(LastAdShownTime) + "::AdDelay=" + std::to_string(AdDelay));
    // With a delay of 30 and the last advert at 100 s, this holds from 130 s on. At the start
    // LastAdShownTime is -30, so the sum is 0 and the test passes at time 0.
    if (t >= LastAdShownTime + static_cast<float>(AdDelay)) {
        Log::Info("----- Show Admobe Interstitial Ad");
    } else if (CurrentAdType == Ad_Type::IronSource) {
        Log::Info("----- Show Ironsource Interstitial Ad");
    } else {
        Log::Error("------- Wait for addelay or Ads Not Activated");
        return;
    }
    // No advert network is attached: this is the moment an interstitial counts as shown.
    LastAdShownTime = t;
}

// The player left the menu before a start popup's open came due: it must not open over the page
// now on show. The chain asks again when the menu shows.
void AdManager::HoldStartPopUps() {
    const bool advertHeld = ShellPopups::CancelOpen(ShellPopups::menuAdvert);
    if (advertHeld) IsMenuAdShown = false;  // not seen yet: it is still owed
    // Each cancel runs as its own statement. Joined directly with ||, the first success would skip
    // the others and leave their popups scheduled.
    const bool bonusHeld = ShellPopups::CancelOpen(ShellPopups::dailyBonus);
    const bool giftHeld = ShellPopups::CancelOpen(ShellPopups::giftBox);
    if (advertHeld || bonusHeld || giftHeld) IsForceHideBannerAd = false;  // nothing covers the page
}

// Picks at most one start popup per call, in a fixed order: menu advert, daily bonus, gift box. A
// candidate that fails any of its conditions is passed over for the next one in the same call, so
// a missing advert picture does not hold up the bonus.
void AdManager::CheckNDisplayStartPopUps() {
    if (ShownPage != PageType::Menu) return;
    // The menu reports itself more than once as the scene starts: while one popup is up or due,
    // the next waits for its close, which asks again.
    if (ShellPopups::StartPopupUnderWay()) return;
    auto* bonus = ShellPopups::As<DailyBonusPopup>(ShellPopups::dailyBonus);
    auto* gift = ShellPopups::As<GiftBoxPopup>(ShellPopups::giftBox);
    if (Menu_CrossPromotion_Ad && !IsMenuAdShown && !MenuAdTexture.IsNull() &&
        ShellPopups::CanOpen(ShellPopups::menuAdvert, "menu advert")) {
        // The banner is held back from the moment the popup is scheduled, not from when it opens.
        IsForceHideBannerAd = true;
        ShellPopups::OpenAfter(*ShellPopups::menuAdvert, kStartPopupDelay);
        // Marked as shown while still only scheduled, so a later check moves on to the next popup.
        // HoldStartPopUps takes the mark back if the open is cancelled.
        IsMenuAdShown = true;
    } else if (bonus && !bonus->FirstTimeDisplayChecked() && bonus->IsBonusAvailable() &&
               ShellPopups::CanOpen(ShellPopups::dailyBonus, "daily bonus")) {
        // Nothing else would open it: the calendar waits on the menu until the chain shows it.
        IsForceHideBannerAd = true;
        ShellPopups::OpenAfter(*ShellPopups::dailyBonus, kStartPopupDelay);
        CheckNShowBannerAd();
        return;
    } else if (gift && gift->IsActive() && gift->IsReadyToDisplay() &&
               ReadStoredCount("Surprise_Gift_ClaimCount") < gift->MaxGifts() &&
               ShellPopups::CanOpen(ShellPopups::giftBox, "gift box")) {
        IsForceHideBannerAd = true;
        ShellPopups::OpenAfter(*ShellPopups::giftBox, kStartPopupDelay);
    } else {
        // Nothing is left to open, so the banner may show again. This also undoes the hold set for
        // the previous popup once its close has led back here.
        IsForceHideBannerAd = false;
    }
    CheckNShowBannerAd();
}

void AdManager::CheckNShowBannerAd() {
    Log::Error(std::string("------- Check NShowBannerAd IsShowBannerAd=") +
               engine::TrueFalse(IsShowBannerAd));
}

bool AdManager::CheckAndDisplayRatePopUp(int LvlNo) {
    Log::Error("---- Check And Display RatePopup Lvno=" + std::to_string(LvlNo));
    // The level must be listed exactly. With levels 3 and 8 listed, moving on from 3 or 8 can
    // prompt, 4 cannot, and an empty list turns the prompt off.
    const bool ratingLevel =
        std::find(RatingPopInLevels.begin(), RatingPopInLevels.end(), LvlNo) != RatingPopInLevels.end();
    // IsRated is kept as text, so anything stored other than "false" counts as rated and ends the
    // prompts.
    if (isWifi_OR_Data_Availble() && ratingLevel && ReadStoredText("IsRated", "false") == "false") {
        Log::Error("---- Check And Display RatePopup before check ratepop");
        if (ShellPopups::CanOpen(ShellPopups::ratePrompt, "rate prompt"))
            ShellPopups::OpenNow(*ShellPopups::ratePrompt);
    }
    return false;
}

bool AdManager::isWifi_OR_Data_Availble() {
    return engine::NetworkReachability::Active().InternetReachability() != engine::Reachability::NotReachable;
}

void AdManager::ShowToast(std::string msg) {
    Log::Info("ShowToast msg=" + msg);
    if (ToastHandler::Instance) {
        // The message is moved away here, so the log line above has to come first.
        ToastHandler::Instance->ShowToast(std::move(msg));
    } else {
        Log::Error("shell: no toast to show the message on");
    }
}

void AdManager::RequestBannerAd() {
    Log::Info("------- RequestAd AdIndexAtRAdsList=" + std::to_string(AdIndexAtRAdsList));
}

void AdManager::RequestAd(std::string /*adUnitID*/) {
    RequestBannerAd();
}

// An unset address is logged under the action's name and nothing is opened. The query is tested by
// its first character, so it must point to a string, empty when there is nothing to add.
void AdManager::OpenLink(const engine::WebAddress& address, const char* action, const char* query) {
    if (address.Empty()) {
        Log::Error(std::string("shell: ") + action + " has no web address set on the AdManager");
        return;
    }
    std::string url = address.url;
    // An address without a "?" gets "?sub_confirmation=1"; one that already carries a query gets
    // "&sub_confirmation=1".
    if (*query) url += (url.find('?') == std::string::npos ? "?" : "&") + std::string(query);
    engine::LinkOpener::Active().OpenURL(url);
}

void AdManager::ShowMoreGames() {
    OpenLink(MoreGamesLink, "ShowMoreGames");
}
void AdManager::Call_FbLike() {
    OpenLink(FbLikeLink, "Call_FbLike");
}
void AdManager::Call_InstaFollow() {
    OpenLink(InstaFollowLink, "Call_InstaFollow");
}
void AdManager::Call_TwitterFollow() {
    OpenLink(TwitterFollowLink, "Call_TwitterFollow");
}
// The channel page asks the player to confirm the subscription.
void AdManager::Call_YoutubeSubscribe() {
    OpenLink(YoutubeChannelLink, "Call_YoutubeSubscribe", "sub_confirmation=1");
}
void AdManager::Call_PrivacyPolicy() {
    OpenLink(PrivacyPolicyLink, "Call_PrivacyPolicy");
}
void AdManager::Call_TermsNConditions() {
    OpenLink(TermsNConditionsLink, "Call_TermsNConditions");
}

// There is one slot for the callback, so a new request replaces one still waiting, and the
// replaced callback is not called. The callback may run long after the caller is gone, which is
// why SpinWheel captures a Ref to itself and tests it.
void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    Log::Info("------------ ShowRewardVideoWithCallback Ad ----------- AdIndexAtVideoRAdsList=" +
              std::to_string(AdIndexAtVideoRAdsList));
    RewardSuccessEvent = std::move(SuccessCallback);
}

// Delivers the result of the video to whoever asked last. The flag is passed on as it is, so the
// callback also hears of an unrewarded video and has to test it. Without a waiting callback the
// report is ignored.
void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    if (!RewardSuccessEvent) return;
    // Taken out of the slot before it runs: a second report finds it empty even from inside the
    // callback, and a request the callback makes keeps its place.
    RewardVideoCallback callback = std::move(RewardSuccessEvent);
    // A moved-from callable may still hold its target, so the slot is emptied explicitly, and
    // before the call: clearing it afterwards would wipe out a request made inside the callback.
    RewardSuccessEvent = nullptr;
    callback(isRewarded);
}

void AdManager::RequestRewardVideo() {
    Log::Info("Reward ad request 111");
}
