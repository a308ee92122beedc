// UIManager's quick rewards: stars or diamonds for a watched video, and skipping the level.

#include <string>

#include "game/level/LevelGenerator.h"
#include "game/play/PlayerController.h"
#include "game/state/GameEnums.h"
#include "platform/ui/Text.h"
#include "shell/AdManager.h"
#include "shell/SoundPool.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

constexpr const char* kRewardToast = "Reward Granted";

// The video may end after the scene was reloaded: the reward is still the player's, shown on the
// page manager of whatever scene is up by then.
UIManager* ShownOn(const engine::Ref<UIManager>& requester) {
    return requester ? requester.Get() : UIManager::instance;
}

void Grant(int (*add)(int), int amount, void (UIManager::*refresh)(),
           const engine::Ref<UIManager>& requester) {
    if (AdManager::Instance) AdManager::Instance->ShowToast(kRewardToast);
    add(amount);
    SoundPool::ChimeReward();
    if (UIManager* ui = ShownOn(requester)) (ui->*refresh)();
}

void RequestVideo(AdManager::RewardVideoCallback onOutcome) {
    if (AdManager::Instance) AdManager::Instance->ShowRewardVideoWithCallback(std::move(onOutcome));
}

}  // namespace

void UIManager::WatchVideoToGetStars(int starsCount) {
    SoundPool::Click();
    RequestVideo([starsCount, self = engine::Ref<UIManager>(this)](bool rewarded) {
        if (!rewarded) return;
        Grant(&GameEnums::AddStars, starsCount, &UIManager::UpdateStarsCount, self);
        if (PlayerController* player = PlayerController::Instance.Get()) player->ShowStars();
    });
}

void UIManager::WatchVideoToGetDiamonds(int diamondCount) {
    SoundPool::Click();
    RequestVideo([diamondCount, self = engine::Ref<UIManager>(this)](bool rewarded) {
        if (rewarded) {
            Grant(&GameEnums::AddDiamonds, diamondCount, &UIManager::UpdateDiamondsCount, self);
        }
    });
}

void UIManager::SkipLevel() {
    // The skip belongs to the level it was asked in: after a reload there is nothing left to skip.
    RequestVideo([self = engine::Ref<UIManager>(this)](bool rewarded) {
        if (rewarded && self) self->SkipLevelSuccessEvent();
    });
}

void UIManager::SkipLevelSuccessEvent() {
    if (LevelGenerator::Instance) LevelGenerator::Instance->SkipLevel();
    OnButtonClickEvents("LC_NextBtn");
}

}  // namespace _0_Quarrion::Scripts
