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
    d.Method("PlayClick", &MenuSample::PlayClick).Method("GetReward", &MenuSample::GetReward);
}

void MenuSample::Awake() {
    Instance = this;
}

void MenuSample::Start() {
    ShowCoins(StoredCoins());
    Open();
}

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
        const int coins =
            engine::Prefs::Active().AddInt("MyAdCoins", page ? page->coinsPerVideo : 0, kStartCoins);
        if (page) page->ShowCoins(coins);
        engine::Log::Info("------ Menu Watched video successfully");
    });
}

void MenuSample::ShowCoins(int coins) {
    if (CoinsTxt) CoinsTxt->text = "Coins:" + std::to_string(coins);
}
