#pragma once
// GiftBoxRewardHandler: the surprise gift popup of the start chain, once per installation. The
// player taps the closed box: it opens (the box's animator flag "isGiftBoxClicked"), a pile of
// stars is drawn, confetti flies, and after 4 s of game time a video may double the gift. The stars
// are paid when the popup closes, however it closes, and only then; closing counts the gift.
//
// The feature is switched on by the shell's authored `SurpriseGift_Active`. A doubling video that
// answers after the popup has closed pays and counts nothing more. The drawn pile is stored the
// moment it is drawn ("Surprise_Gift_Drawn"): a game closed before the popup is paid and counted at
// the next start, so quitting never draws again.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/time/RoutineRunner.h"
#include "shell/ShellPopups.h"

namespace engine {
class AuthoredCheck;
class Image;
class Object;
class ParticleEffect;
class SpriteAnimator;
class Text;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class GiftBoxRewardHandler : public engine::Component, public GiftBoxPopup {
public:
    static void Describe(engine::ComponentDescriptor<GiftBoxRewardHandler>& d);

    static inline engine::Ref<GiftBoxRewardHandler> Instance;

    bool Active = false;
    bool ReadyToDisplay = true;
    int SurpriseGiftMaxCount = 1;

    engine::Ref<engine::Object> GiftBoxPanel, PopUp, CloseBtn, DescritionObj, doubleRewardBtn;
    engine::Ref<engine::SpriteAnimator> GiftBoxAnimator;
    std::vector<int> GiftAmount;  // parallel to CoinPilesSprite
    std::vector<engine::Sprite> CoinPilesSprite;
    engine::Ref<engine::Image> CoinsImage;
    engine::Ref<engine::Object> displayGiftAmountParent;
    engine::Ref<engine::Text> displayGiftAmountText;
    std::vector<engine::Ref<engine::ParticleEffect>> GBConfettiParticles;
    engine::GameDuration doubleOfferDelay = engine::GameSeconds(4);  // from the tap to the double offer

    int recivedAmount = 0;
    bool doubleReward = false;

    // At load: a gift of fewer than 0 stars is refused and taken out of the draw, with its pile.
    void CheckAuthored(engine::AuthoredCheck& check);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Open();
    void OnClick_GiftBox();
    void DoubleYourReward();
    void Close();

    bool IsActive() const override { return Active; }
    bool IsReadyToDisplay() const override { return ReadyToDisplay; }
    void SetReadyToDisplay(bool ready) override { ReadyToDisplay = ready; }
    int MaxGifts() const override { return SurpriseGiftMaxCount; }

    bool IsOpen() const override;

    static constexpr const char* kClaimCountKey = "Surprise_Gift_ClaimCount";
    // The stars of the pile drawn and not yet paid; below 0 (or absent) when none waits.
    static constexpr const char* kDrawnKey = "Surprise_Gift_Drawn";
    PopupOpenOrder openOrder;

private:
    engine::Routine Reveal();
    void StopReveal();
    // Pays `stars` and counts the gift, and clears the drawn pile, all as one.
    static void PayAndCount(int stars);

    engine::RoutineId reveal_{};
};

}  // namespace _0_Quarrion::Scripts
