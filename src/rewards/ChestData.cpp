/*
 * Trades a key for the prize authored on a chest. OnClick checks for a key, a chest still closed
 * and a payable prize, then spends and pays in one store transaction before it touches the
 * picture, the effect and the sound. The disabled button is the record of having been opened,
 * which IsOpen reads back. The on-screen counters are refreshed later through Invoke.
 */
#include "rewards/ChestData.h"

#include "game/state/GameEnums.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "rewards/KeyHandler.h"
#include "shell/SoundPool.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

constexpr engine::GameDuration kDisplayDelay = engine::GameSeconds(2.5);
constexpr float kOpeningSeconds = 0.4f;

// An amount of 0 is accepted: such a chest opens and pays nothing.
bool ChestPays(const std::string& name, int amount) {
    return (name == "Stars" || name == "Diamonds") && amount >= 0;
}

}  // namespace

void ChestData::Describe(engine::ComponentDescriptor<ChestData>& d) {
    d.Field("img", &ChestData::img)
        .Field("name", &ChestData::name)
        .Field("amount", &ChestData::amount)
        .Field("anim", &ChestData::anim)
        .Check(&ChestData::CheckAuthored)
        .Method("OnClick", &ChestData::OnClick)
        .Method("UpdateStars", &ChestData::UpdateStars)
        .Method("UpdateDiamonds", &ChestData::UpdateDiamonds);
}

void ChestData::CheckAuthored(engine::AuthoredCheck& check) {
    // The name is judged first: "Stars" with -5 is refused on `amount`, while "Gold" with -5 is
    // refused on `name`.
    if (ChestPays(name, amount)) return;
    check.Refuse(name == "Stars" || name == "Diamonds" ? "amount" : "name",
                 "the chest pays " + std::to_string(amount) + " \"" + name +
                     "\": a chest pays \"Stars\" or \"Diamonds\", 0 or more; it cannot be opened");
}

void ChestData::OnEnable() {
    if (img) img->SetEnabled(true);
}

void ChestData::OnClick() {
    SoundPool::Click();
    if (GameEnums::KeysCount() <= 0 || IsOpen()) return;
    // CheckAuthored reports a bad prize but leaves the fields as they are, so the click has to
    // test again before a key is spent.
    if (!ChestPays(name, amount)) {
        engine::Log::Error("chest: " + GetObject().Path() +
                           " has no prize that can be paid; the key is kept");
        return;
    }
    // The key and the chest's prize are kept together or not at all.
    engine::Prefs::Active().Transaction([this] {
        if (KeyHandler::inst) {
            KeyHandler::inst->ReduceKey();
        } else {
            GameEnums::SpendKeys(1);
        }
        if (name == "Stars") GameEnums::AddStars(amount);
        if (name == "Diamonds") GameEnums::AddDiamonds(amount);
    });
    if (img) img->SetEnabled(false);
    if (auto* button = GetObject().GetComponent<engine::Button>()) button->SetEnabled(false);
    if (anim) {
        anim->SetActive(true);
        engine::Transform& effect = anim->GetTransform();
        // Grows from zero width and height to the scale the effect has now; z is kept.
        engine::Tween::ScaleFrom(effect, {0, 0, effect.LocalScale().z}, kOpeningSeconds)
            .SetEase(engine::Ease::OutBack);
    }
    if (name == "Stars" || name == "Diamonds") SoundPool::ChimeReward();
    // Invoke finds the method by the name registered in Describe, so the two strings must match.
    if (name == "Stars") Invoke("UpdateStars", kDisplayDelay);
    if (name == "Diamonds") Invoke("UpdateDiamonds", kDisplayDelay);
    if (KeyHandler::inst) KeyHandler::inst->ChestOpened();
}

void ChestData::UpdateStars() {
    if (UIManager::instance) UIManager::instance->UpdateStarsCount();
}

void ChestData::UpdateDiamonds() {
    if (UIManager::instance) UIManager::instance->UpdateDiamondsCount();
}

bool ChestData::IsOpen() const {
    const auto* button = GetObject().GetComponent<engine::Button>();
    return button && !button->Enabled();
}

}  // namespace _0_Quarrion::Scripts
