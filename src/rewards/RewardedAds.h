#pragma once
// RewardedAds: a reward button. Pressed, it asks for a rewarded video and shows that one is coming;
// a watched video pays the button's authored reward (stars, diamonds, the revive, a wheel spin,
// fresh chest keys, the level skip or one skin), after a toast that says so, exactly once. What is paid and
// to whom is fixed when the video is asked for, so the answer pays the button that was pressed.

#include "platform/core/Component.h"

namespace engine {
class AuthoredCheck;
}

namespace _0_Quarrion::Scripts {

class RewardedAds : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<RewardedAds>& d);

    enum class RewardType : int {
        getStars = 0,
        getDiamonds = 1,
        revive = 2,
        extraSpin = 3,
        extraKeys = 4,
        skiplevel = 5,
        paddleUnlock = 6,
        ballsUnlock = 7,
        bricksUnlock = 8
    };

    RewardType myRewardType = RewardType::getStars;
    int rewardValue = 0;  // stars or diamonds
    int itemNum = 0;      // the skin of an unlock

    // At load: an amount below 0 would take from the player and an item below 0 names no skin;
    // either is refused and becomes 0.
    void CheckAuthored(engine::AuthoredCheck& check);
    void Start() override;

    void RequestRewardedAds();
    void ShowRewardedAds();
};

}  // namespace _0_Quarrion::Scripts
