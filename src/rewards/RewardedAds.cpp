/*
 * Carries a reward from an authored button to the moment its video ends. ShowRewardedAds packs the
 * button's type, value and item into a Grant, which also notes the live page objects, and hands it
 * to the ad manager as the callback. When the answer arrives, the Grant switches on the type and
 * calls the matching counter, level, wheel, key row, page manager or skins page. The button itself
 * is not needed by then.
 */
#include "rewards/RewardedAds.h"

#include <string>

#include "game/level/LevelGenerator.h"
#include "game/play/PlayerController.h"
#include "game/state/GameEnums.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "rewards/KeyHandler.h"
#include "rewards/SkinsSelection.h"
#include "rewards/SpinWheel.h"
#include "shell/AdManager.h"
#include "shell/SoundPool.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

using Type = RewardedAds::RewardType;
using Skin = SkinsSelection::Skin;

void Toast(const std::string& text) {
    if (AdManager::Instance) AdManager::Instance->ShowToast(text);
}

// The reward of one request: its kind, amount and item, and the level, key row, skins page and
// page manager of the moment it was asked for. A grant reaches only those still alive, so an
// answer after a reload never revives or skips in another level.
struct Grant {
    Type type;
    int value;
    int item;
    // These initialisers run when ShowRewardedAds builds the Grant from its three values, so the
    // objects are picked at the request and not when the video ends.
    engine::Ref<LevelGenerator> level = LevelGenerator::Instance;
    engine::Ref<KeyHandler> keys = KeyHandler::inst;
    engine::Ref<SkinsSelection> skins = SkinsSelection::instance;
    engine::Ref<SpinWheel> wheel = SpinWheel::instance;
    engine::Ref<UIManager> ui{UIManager::instance};

    // The words begin with a space because the number goes in front: a value of 50 reads "50 Stars
    // Added Successfully". The counter is raised whether or not a page manager exists; if the one
    // from the request is gone, the current one is redrawn instead.
    void Currency(const char* words, int (*add)(int), void (UIManager::*refresh)()) const {
        Toast(std::to_string(value) + words);
        add(value);
        if (UIManager* shown = ui ? ui.Get() : UIManager::instance) (shown->*refresh)();
    }

    // Shows no toast here, because GrantVideoUnlock shows its own; a null page still stores the
    // unlock.
    void SkinUnlock(Skin kind) const { SkinsSelection::GrantVideoUnlock(kind, item, skins.Get()); }

    void operator()(bool rewarded) const {
        // An unfinished video leaves everything as it was, without a toast.
        if (!rewarded) return;
        switch (type) {
            case Type::getStars:
                Currency(" Stars Added Successfully", &GameEnums::AddStars, &UIManager::UpdateStarsCount);
                if (PlayerController* player = PlayerController::Instance.Get()) player->ShowStars();
                return;
            case Type::getDiamonds:
                Currency(" Diamonds Added Successfully", &GameEnums::AddDiamonds,
                         &UIManager::UpdateDiamondsCount);
                return;
            case Type::revive:
                Toast("Reward Granted");
                if (level) level->ReviveSuccessEvent();
                return;
            case Type::extraSpin:
                Toast("Reward Granted");
                if (wheel) wheel->ExtraSpinSuccessEvent();
                return;
            case Type::extraKeys:
                Toast("Reward Granted");
                if (keys) {
                    keys->ExtraKeysSuccessEvent();
                } else {
                    // The key row is gone, so only the stored balance is refilled; there are no
                    // slots or buttons to redraw.
                    KeyHandler::RefillKeys();
                }
                return;
            case Type::skiplevel:
                Toast("Reward Granted");
                if (ui) ui->SkipLevelSuccessEvent();
                return;
            case Type::paddleUnlock:
                return SkinUnlock(Skin::paddle);
            case Type::ballsUnlock:
                return SkinUnlock(Skin::ball);
            case Type::bricksUnlock:
                return SkinUnlock(Skin::brick);
            default:
                return;  // a value outside the list grants nothing
        }
    }
};

}  // namespace

void RewardedAds::CheckAuthored(engine::AuthoredCheck& check) {
    // Corrected at load so that Currency is not handed a negative amount: an authored -5 is
    // reported and becomes 0.
    if (rewardValue < 0) {
        check.Refuse("rewardValue", std::to_string(rewardValue) + " is below 0; the button pays 0");
        rewardValue = 0;
    }
    if (itemNum < 0) {
        check.Refuse("itemNum", std::to_string(itemNum) + " names no skin; it is item 0");
        itemNum = 0;
    }
}

void RewardedAds::Describe(engine::ComponentDescriptor<RewardedAds>& d) {
    d.Field("myRewardType", &RewardedAds::myRewardType)
        .Field("rewardValue", &RewardedAds::rewardValue)
        .Field("itemNum", &RewardedAds::itemNum)
        .Check(&RewardedAds::CheckAuthored)
        .Method("RequestRewardedAds", &RewardedAds::RequestRewardedAds)
        .Method("ShowRewardedAds", &RewardedAds::ShowRewardedAds);
}

void RewardedAds::Start() {
    if (auto* button = GetObject().GetComponent<engine::Button>()) {
        // The listener holds a Ref and tests it, so a press that arrives after this component is
        // gone does nothing.
        button->AddListener([self = engine::Ref<RewardedAds>(this)] {
            if (self) self->RequestRewardedAds();
        });
    }
}

void RewardedAds::RequestRewardedAds() {
    Toast("Loading Ad, Please wait...");
}

void RewardedAds::ShowRewardedAds() {
    SoundPool::Click();
    if (AdManager::Instance)
        AdManager::Instance->ShowRewardVideoWithCallback(Grant{myRewardType, rewardValue, itemNum});
}

}  // namespace _0_Quarrion::Scripts
