/*
 * Registers the reward components with the engine's registry, pairing each type's name with the
 * Describe function that lists its fields and methods.
 */
#include "rewards/RewardComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "rewards/ChestData.h"
#include "rewards/DailyBonusHandler.h"
#include "rewards/GiftBoxRewardHandler.h"
#include "rewards/KeyHandler.h"
#include "rewards/RewardedAds.h"
#include "rewards/SkinsSelection.h"
#include "rewards/SpinWheel.h"

void RegisterRewardComponents() {
    using engine::RegisterComponent;
    using namespace _0_Quarrion::Scripts;
    // The string is the key of the entry, so renaming a class does not by itself call for a new
    // string here.
    RegisterComponent<ChestData>("ChestData", &ChestData::Describe);
    RegisterComponent<DailyBonusHandler>("DailyBonusHandler", &DailyBonusHandler::Describe);
    RegisterComponent<GiftBoxRewardHandler>("GiftBoxRewardHandler", &GiftBoxRewardHandler::Describe);
    RegisterComponent<KeyHandler>("KeyHandler", &KeyHandler::Describe);
    RegisterComponent<RewardedAds>("RewardedAds", &RewardedAds::Describe);
    RegisterComponent<SkinsSelection>("SkinsSelection", &SkinsSelection::Describe);
    RegisterComponent<SpinWheel>("SpinWheel", &SpinWheel::Describe);
}
