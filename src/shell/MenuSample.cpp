/*
 * Shows the coin balance held in the preference store and turns the menu's buttons into reports
 * and requests to the shell. Start fills the label and opens the page; PlayClick hands over to the
 * level list. GetReward leaves a callback with the shell, which later adds the coins to the store
 * and refreshes the label if the page still exists.
 */
#include "shell/MenuSample.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "shell/LevelSelectionSample.h"

namespace {

constexpr int kStartCoins = 100;

int StoredCoins() {
    return engine::Prefs::Active().GetInt("MyAdCoins", kStartCoins);
}

}  // namespace

void MenuSample::Describe(engine::ComponentDescriptor<MenuSample>& d) {
    d.Field("CoinsTxt", &MenuSample::CoinsTxt).Field("coinsPerVideo", &MenuSample::coinsPerVideo);
    d.Method("PlayClick", &MenuSample::PlayClick)
        .Method("GetReward", &MenuSample::GetReward)
        .Method("RequestAdmobInterstitial", &MenuSample::RequestAdmobInterstitial)
        .Method("ShowAdmobInterstitial", &MenuSample::ShowAdmobInterstitial)
        .Method("RequestAdmobRewarded", &MenuSample::RequestAdmobRewarded)
        .Method("ShowAdmobRewarded", &MenuSample::ShowAdmobRewarded)
        .Method("ThrowUncaughtException", &MenuSample::ThrowUncaughtException);
}

void MenuSample::Awake() {
    Instance = this;
}

void MenuSample::Start() {
    ShowCoins(StoredCoins());
    Open();
}

// The step is reported before the next page opens, so the shell hears the action first and the new
// page second. With no level list in the scene, the menu just closes.
void MenuSample::PlayClick() {
    Close();
    Report(AdManager::Actiontype::Menu_Play);
    if (LevelSelectionSample::Instance) LevelSelectionSample::Instance->Open();
}

void MenuSample::GetReward() {
    if (!AdManager::Instance) return;
    // The page may be gone (another scene) by the time the video ends.
    AdManager::Instance->ShowRewardVideoWithCallback([page = engine::Ref<MenuSample>(this)](bool rewarded) {
        if (!rewarded) return;
        // Uses the same starting amount as StoredCoins, so a first reward of 1000 on an empty
        // store gives 1100. The amount belongs to the page: once that is gone, 0 is added.
        const int coins =
            engine::Prefs::Active().AddInt("MyAdCoins", page ? page->coinsPerVideo : 0, kStartCoins);
        if (page) page->ShowCoins(coins);
        engine::Log::Info("------ Menu Watched video successfully");
    });
}

// No advert network is attached: each test button says what it would ask for.
void MenuSample::RequestAdmobInterstitial() {
    engine::Log::Info("RequestAdmobInterstitial");
}

void MenuSample::ShowAdmobInterstitial() {
    engine::Log::Info("ShowAdmobInterstitial");
}

void MenuSample::RequestAdmobRewarded() {
    engine::Log::Info("RequestAdmobRewarded");
}

void MenuSample::ShowAdmobRewarded() {
    engine::Log::Info("ShowAdmobRewarded");
}

// A crash reporter's test button; there is no reporter, so nothing is crashed.
void MenuSample::ThrowUncaughtException() {
    engine::Log::Info("Causing a platform crash.");
}

void MenuSample::ShowCoins(int coins) {
    if (CoinsTxt) CoinsTxt->text = "Coins:" + std::to_string(coins);
}
