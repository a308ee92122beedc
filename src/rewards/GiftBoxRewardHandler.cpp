/*
 * Runs a popup in which a click on the box draws a random number of stars that closing pays out.
 * OnClick_GiftBox starts the Reveal routine, which stores the draw under kDrawnKey before showing
 * it and later offers to double it. DoubleYourReward sets a flag and goes through Close, the one
 * place where an open popup pays. PayAndCount clears the stored draw along with paying, so Start
 * finds one when the popup never got as far as Close. The animator's click flag marks a box
 * already opened.
 */
#include "rewards/GiftBoxRewardHandler.h"

#include <algorithm>
#include <limits>

#include "game/state/GameEnums.h"
#include "game/state/SaturatingAdd.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Shown.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/effects/SpriteAnimator.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/time/Routine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/PrizePayout.h"
#include "shell/AdManager.h"

namespace _0_Quarrion::Scripts {
namespace {

constexpr const char* kClicked = "isGiftBoxClicked";
constexpr const char* kDoubledToast = "CONGRATS! YOU HAVE DOUBLED YOUR REWARD";

// Grows `object` from nothing to its full size over `seconds`, after `delay`; zero-sized until then.
void GrowIn(const engine::Ref<engine::Object>& object, float seconds, float delay) {
    if (!object) return;
    engine::Tween::Kill(*object);
    // Full size is set first because an earlier tween or Open may have left the object at zero,
    // and ScaleFrom is to end at the full scale.
    object->GetTransform().SetLocalScale({1, 1, 1});
    engine::Tween::ScaleFrom(object->GetTransform(), {0, 0, 1}, seconds).SetDelay(delay);
}

}  // namespace

void GiftBoxRewardHandler::Describe(engine::ComponentDescriptor<GiftBoxRewardHandler>& d) {
    d.Field("GiftBoxPanel", &GiftBoxRewardHandler::GiftBoxPanel)
        .Field("PopUp", &GiftBoxRewardHandler::PopUp)
        .Field("CloseBtn", &GiftBoxRewardHandler::CloseBtn)
        .Field("DescritionObj", &GiftBoxRewardHandler::DescritionObj)
        .Field("doubleRewardBtn", &GiftBoxRewardHandler::doubleRewardBtn)
        .Field("GiftBoxAnimator", &GiftBoxRewardHandler::GiftBoxAnimator)
        .Check(&GiftBoxRewardHandler::CheckAuthored)
        .Field("GiftAmount", &GiftBoxRewardHandler::GiftAmount)
        .Field("CoinPilesSprite", &GiftBoxRewardHandler::CoinPilesSprite)
        .Field("CoinsImage", &GiftBoxRewardHandler::CoinsImage)
        .Field("displayGiftAmountParent", &GiftBoxRewardHandler::displayGiftAmountParent)
        .Field("displayGiftAmountText", &GiftBoxRewardHandler::displayGiftAmountText)
        .Field("GBConfettiParticles", &GiftBoxRewardHandler::GBConfettiParticles)
        .Field("doubleOfferDelay", &GiftBoxRewardHandler::doubleOfferDelay)
        .Method("Open", &GiftBoxRewardHandler::Open)
        .Method("OnClick_GiftBox", &GiftBoxRewardHandler::OnClick_GiftBox)
        .Method("DoubleYourReward", &GiftBoxRewardHandler::DoubleYourReward)
        .Method("Close", &GiftBoxRewardHandler::Close);
}

void GiftBoxRewardHandler::CheckAuthored(engine::AuthoredCheck& check) {
    // Runs from the back, so an erase doesn't shift entries still to be checked and the reported
    // index is the authored one. {50, -1, -2} is refused at 2, then at 1, and leaves {50}. The
    // sprite of the same index goes too, or later amounts would show the wrong pile.
    for (size_t i = GiftAmount.size(); i-- > 0;) {
        if (GiftAmount[i] >= 0) continue;
        check.Refuse("GiftAmount[" + std::to_string(i) + "]",
                     std::to_string(GiftAmount[i]) + " is below 0; that gift is never drawn");
        GiftAmount.erase(GiftAmount.begin() + static_cast<std::ptrdiff_t>(i));
        if (i < CoinPilesSprite.size())
            CoinPilesSprite.erase(CoinPilesSprite.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GiftBoxRewardHandler::Awake() {
    // The shell's authored switch says whether the surprise gift is offered at all.
    Active = AdManager::Instance && AdManager::Instance->SurpriseGift_Active;
    SurpriseGiftMaxCount = 1;
    Instance = this;
    ShellPopups::giftBox = this;
    ReadyToDisplay = true;
    engine::SetShown(GiftBoxPanel, false);
    if (GiftAmount.size() != CoinPilesSprite.size() || GiftAmount.empty()) {
        engine::Log::Error("GiftBoxRewardHandler: " + GetObject().Path() +
                           ": GiftAmount and CoinPilesSprite need the same number of entries, at least one");
    }
}

void GiftBoxRewardHandler::Start() {
    const int drawn = engine::Prefs::Active().GetInt(kDrawnKey, -1);
    // -1 stands for nothing waiting; a stored 0 is still a draw, so it pays nothing but is
    // counted.
    if (drawn < 0) return;
    engine::Log::Info("gift box: paying the " + std::to_string(drawn) +
                      " stars drawn before the game closed");
    PayAndCount(drawn);
}

void GiftBoxRewardHandler::PayAndCount(int stars) {
    engine::Prefs& store = engine::Prefs::Active();
    store.Transaction([&] {
        PrizePayout::Pay("Stars", stars);
        store.AddInt(kClaimCountKey, 1);
        // In the same transaction, so a paid gift cannot be found by Start and paid again. The key
        // isn't created if nothing was ever drawn.
        if (store.HasKey(kDrawnKey)) store.SetInt(kDrawnKey, -1);
    });
}

void GiftBoxRewardHandler::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

bool GiftBoxRewardHandler::IsOpen() const {
    return GiftBoxPanel && GiftBoxPanel->ActiveSelf();
}

void GiftBoxRewardHandler::Open() {
    if (displayGiftAmountParent) displayGiftAmountParent->GetTransform().SetLocalScale({0, 0, 1});
    GrowIn(PopUp, 0.25f, 0.0f);
    // Starts 0.5 s after opening and is at full size at 0.75 s.
    GrowIn(CloseBtn, 0.25f, 0.5f);
    engine::SetShown(DescritionObj, true);
    engine::SetShown(doubleRewardBtn, false);
    engine::SetShown(GiftBoxPanel, true);
    openOrder.Opened();
    for (const auto& confetti : GBConfettiParticles) {
        if (confetti) confetti->Hide();
    }
}

void GiftBoxRewardHandler::OnClick_GiftBox() {
    // Reveal uses the animator unchecked, so a missing one stops here. The flag Reveal sets turns
    // away further clicks until Close clears it.
    if (!GiftBoxAnimator || GiftBoxAnimator->GetBool(kClicked) || !IsOpen()) return;
    if (engine::Engine* engine = GetScene().GetEngine()) reveal_ = engine->Routines().Start(*this, Reveal());
}

engine::Routine GiftBoxRewardHandler::Reveal() {
    GiftBoxAnimator->SetBool(kClicked, true);
    // The shorter list sets the limit, so the index fits both: 5 amounts with 4 sprites draw from
    // the first 4.
    const int piles = static_cast<int>(std::min(GiftAmount.size(), CoinPilesSprite.size()));
    if (piles > 0) {
        const int index = engine::Random::Range(0, piles);
        recivedAmount = std::max(GiftAmount[index], 0);
        engine::Prefs::Active().SetInt(kDrawnKey, recivedAmount);
        if (CoinsImage) CoinsImage->sprite = CoinPilesSprite[index];
    }
    GrowIn(displayGiftAmountParent, 0.5f, 0.5f);
    if (displayGiftAmountText) displayGiftAmountText->text = std::to_string(recivedAmount);
    for (const auto& confetti : GBConfettiParticles) {
        if (!confetti) continue;
        confetti->GetObject().SetActive(true);
        confetti->Play();
    }
    engine::SetShown(DescritionObj, false);
    // Close stops the routine, so a popup closed during this wait does not show the button
    // afterwards.
    co_await engine::WaitForSeconds{doubleOfferDelay};
    engine::SetShown(doubleRewardBtn, true);
}

void GiftBoxRewardHandler::StopReveal() {
    if (engine::Engine* engine = GetScene().GetEngine()) engine->Routines().Stop(reveal_);
}

void GiftBoxRewardHandler::DoubleYourReward() {
    if (!AdManager::Instance) return;
    // The video can outlast this component, so the callback holds a reference it can test rather
    // than a bare `this`.
    AdManager::Instance->ShowRewardVideoWithCallback(
        [self = engine::Ref<GiftBoxRewardHandler>(this)](bool rewarded) {
            // The popup may have been closed (and the gift paid) while the video played.
            if (!rewarded || !self || !self->IsOpen()) return;
            if (AdManager::Instance) AdManager::Instance->ShowToast(kDoubledToast);
            // Must be set before Close, which reads it to work out the sum.
            self->doubleReward = true;
            self->Close();
        });
}

void GiftBoxRewardHandler::Close() {
    if (!IsOpen()) return;  // closed already: paid and counted once
    StopReveal();
    CancelInvoke("Open");
    if (displayGiftAmountParent) displayGiftAmountParent->GetTransform().SetLocalScale({0, 0, 1});
    for (const auto& confetti : GBConfettiParticles) {
        if (confetti) confetti->Hide();
    }
    // 50 becomes 100; two amounts whose sum passes the int limit stop at that limit instead of
    // overflowing.
    const int gift = doubleReward ? SaturatingAdd(recivedAmount, recivedAmount) : recivedAmount;
    PayAndCount(gift);
    engine::Log::Info("Total Stars Count::" + std::to_string(GameEnums::StarsCount()));
    if (GiftBoxAnimator) GiftBoxAnimator->SetBool(kClicked, false);
    ReadyToDisplay = false;
    engine::SetShown(GiftBoxPanel, false);
    // Last, so that the shell finds the gift paid, the panel hidden and ReadyToDisplay false when
    // it looks for the next popup.
    if (AdManager::Instance) AdManager::Instance->CheckNDisplayStartPopUps();
}

}  // namespace _0_Quarrion::Scripts
