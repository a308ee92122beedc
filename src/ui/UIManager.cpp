/*
 * Binds the page manager to its scene, switches pages and writes the counter labels. Describe ties
 * scene names to members, Awake publishes the instance other code reaches through, and EnablePage
 * moves between the slots of gamePagesList. The counter methods hold no totals: they read
 * GameEnums or the player at the moment of the call, so they have to be called again after a value
 * changes. Label and page references may be unset, and the code then skips that widget.
 */
#include "ui/UIManager.h"

#include <stdexcept>
#include <string>

#include "game/play/PlayerController.h"
#include "game/state/GameEnums.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/BoosterPrice.h"

namespace _0_Quarrion::Scripts {
namespace {

// A video reward's bound amount; one below 0 would take from the player instead of paying.
std::string CheckBoundReward(const int& amount, const engine::Object&) {
    // An empty result is the passing case, and 0 passes. For -5 the text reads "-5 is below 0; the
    // button pays nothing".
    return amount < 0 ? std::to_string(amount) + " is below 0; the button pays nothing" : std::string();
}

}  // namespace

// The strings are the names scene data is matched against, so a member can be renamed freely but
// its string cannot. Methods with a third argument have the amount bound to their button checked
// by that function. Members left out, such as levelTitle and myLevelType, are set while the
// program runs.
void UIManager::Describe(engine::ComponentDescriptor<UIManager>& d) {
    d.Field("gamePagesList", &UIManager::gamePagesList)
        .Field("totalStarsAndDiamondsObj", &UIManager::totalStarsAndDiamondsObj)
        .Field("totalStarsText", &UIManager::totalStarsText)
        .Field("totalDiamondsText", &UIManager::totalDiamondsText)
        .Field("keySprite", &UIManager::keySprite)
        .Field("goldKeySpr", &UIManager::goldKeySpr)
        .Field("levelNumberText", &UIManager::levelNumberText)
        .Field("starCountText", &UIManager::starCountText)
        .Field("lc_Stars", &UIManager::lc_Stars)
        .Field("ballCount", &UIManager::ballCount)
        .Field("totalBallsSlider", &UIManager::totalBallsSlider)
        .Field("totalCellsSlider", &UIManager::totalCellsSlider)
        .Field("lifeSprites", &UIManager::lifeSprites)
        .Field("powerupPanel", &UIManager::powerupPanel)
        .Field("startCountText", &UIManager::startCountText)
        .Field("multiplierPowerup", &UIManager::multiplierPowerup)
        .Field("plusThreePowerup", &UIManager::plusThreePowerup)
        .Field("bottomColliderPowerup", &UIManager::bottomColliderPowerup)
        .Field("scalePaddlePowerup", &UIManager::scalePaddlePowerup)
        .Field("tntPowerup", &UIManager::tntPowerup)
        .Field("deletePixelPowerup", &UIManager::deletePixelPowerup)
        .Field("bottomColliderButton", &UIManager::bottomColliderButton)
        .Field("sizeIncrButton", &UIManager::sizeIncrButton)
        .Field("tntButton", &UIManager::tntButton)
        .Field("deletePixelButton", &UIManager::deletePixelButton)
        .Field("helpPanel", &UIManager::helpPanel)
        .Field("helpContent", &UIManager::helpContent)
        .Field("levelGenerator", &UIManager::levelGenerator)
        .Field("levelButtonPrefab", &UIManager::levelButtonPrefab)
        .Field("totalClassicLevelNumbers", &UIManager::totalClassicLevelNumbers)
        .Field("totalSpecialLevelNumbers", &UIManager::totalSpecialLevelNumbers)
        .Field("classicLevelContent", &UIManager::classicLevelContent)
        .Field("specialLevelContent", &UIManager::specialLevelContent)
        .Field("classicLevelsContent", &UIManager::classicLevelsContent)
        .Field("specialLevelsContent", &UIManager::specialLevelsContent)
        .Method("OnButtonClickEvents", &UIManager::OnButtonClickEvents)
        .Method("HelpButtonClicked", &UIManager::HelpButtonClicked)
        .Method("EnablePage", &UIManager::EnablePage)
        .Method("ShowLatestLevelUnlocked", &UIManager::ShowLatestLevelUnlocked)
        .Method("UnlockAllLevelsBtnClicked", &UIManager::UnlockAllLevelsBtnClicked)
        .Method("MultiplierCheck", &UIManager::MultiplierCheck, &BoosterPrice::CheckBoundStars)
        .Method("PlusThreeCheck", &UIManager::PlusThreeCheck, &BoosterPrice::CheckBoundStars)
        .Method("PaddleCheck", &UIManager::PaddleCheck, &BoosterPrice::CheckBoundStars)
        .Method("PaddleSizeCheck", &UIManager::PaddleSizeCheck, &BoosterPrice::CheckBoundStars)
        .Method("BombCheck", &UIManager::BombCheck, &BoosterPrice::CheckBoundStars)
        .Method("DeletePixelCheck", &UIManager::DeletePixelCheck, &BoosterPrice::CheckBoundStars)
        .Method("WatchVideoToGetStars", &UIManager::WatchVideoToGetStars, &CheckBoundReward)
        .Method("WatchVideoToGetDiamonds", &UIManager::WatchVideoToGetDiamonds, &CheckBoundReward)
        .Method("SkipLevel", &UIManager::SkipLevel)
        .Method("SkipLevelSuccessEvent", &UIManager::SkipLevelSuccessEvent);
}

void UIManager::Awake() {
    instance = this;
}

// The comparison matters when a newer manager has already taken the instance in Awake: the old one
// going away must not clear it.
void UIManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIManager::EnablePage(PageSlot slot) {
    // Checked before any page is touched, so a slot outside the list throws with the current page
    // still showing.
    if (!HasPage(slot))
        throw std::out_of_range("EnablePage: no page slot " + std::to_string(SlotNumber(slot)));
    // Every page goes off first, the shown one included, so its page report runs again.
    for (auto& page : gamePagesList) {
        if (page) page->SetActive(false);
    }
    // A slot inside the list may hold no object; then nothing is switched on and all pages stay
    // hidden.
    if (auto* page = PageObject(slot)) page->SetActive(true);
}

// Measured against the list the scene supplied, not kPageSlotCount. With 15 pages, slot 14 is
// present and MyLevels (15) is not.
bool UIManager::HasPage(PageSlot slot) const {
    return SlotNumber(slot) >= 0 && SlotNumber(slot) < static_cast<int>(gamePagesList.size());
}

engine::Object* UIManager::PageObject(PageSlot slot) const {
    return HasPage(slot) ? gamePagesList[static_cast<size_t>(SlotNumber(slot))].Get() : nullptr;
}

void UIManager::UpdateStarsCount() {
    if (totalStarsText) totalStarsText->text = std::to_string(GameEnums::StarsCount());
}

void UIManager::UpdateDiamondsCount() {
    if (totalDiamondsText) totalDiamondsText->text = std::to_string(GameEnums::DiamondsCount());
}

void UIManager::DisplayStarsInLC() {
    // Without a player the count is 0 and no star lights.
    const int caught = PlayerController::Instance ? PlayerController::Instance->levelStarsCount : 0;
    // Bounded by the images as well as the count: 2 stars caught with 3 images light indexes 0 and
    // 1. The rest keep their colour, as nothing here dims a star.
    for (int i = 0; i < caught && i < static_cast<int>(lc_Stars.size()); ++i) {
        if (auto* star = lc_Stars[static_cast<size_t>(i)].Get()) star->color = engine::Color{1, 1, 1, 1};
    }
}

void UIManager::UpdateKeysUI() {
    // Stored before the range check, so _keyCount is current even when the images are left alone.
    _keyCount = GameEnums::KeysCount();
    // Outside 1..3 nothing changes: held keys beyond the slots leave the three gold images.
    if (_keyCount < 1 || _keyCount > 3) return;
    // With 2 keys, images 0 and 1 turn gold and a third keeps the sprite it has.
    for (int i = 0; i < _keyCount && i < static_cast<int>(keySprite.size()); ++i) {
        if (auto* image = keySprite[static_cast<size_t>(i)].Get()) image->sprite = goldKeySpr;
    }
}

void UIManager::UpdateInGameLevelNum(int num) {
    if (levelNumberText) levelNumberText->text = "关卡 " + std::to_string(num);
}

// A title is shown as it stands, without the level prefix. Otherwise the number comes from
// _levelNumberToLoad, so that or levelTitle has to be set before this call.
void UIManager::ShowLevelBanner() {
    if (levelTitle.empty()) {
        UpdateInGameLevelNum(_levelNumberToLoad);
    } else if (levelNumberText) {
        levelNumberText->text = levelTitle;
    }
}

void UIManager::UpdateInGameStarCount(int num) {
    if (starCountText) starCountText->text = " : " + std::to_string(num);
    if (startCountText) startCountText->text = ": " + std::to_string(num);
}

}  // namespace _0_Quarrion::Scripts

void engine::FieldCodec<_0_Quarrion::Scripts::PageSlot>::Read(const nlohmann::json& value, LoadContext& ctx,
                                                              _0_Quarrion::Scripts::PageSlot& out) {
    using _0_Quarrion::Scripts::kPageSlotCount;
    // Both bounds are inclusive, so 0 to 17 pass and 18 is refused. The slots run without gaps
    // from 0, which is why each accepted number names one; a new slot needs kPageSlotCount raised
    // with it, or scenes cannot use it.
    out = static_cast<_0_Quarrion::Scripts::PageSlot>(ReadWholeNumber(value, ctx, 0, kPageSlotCount - 1));
}
