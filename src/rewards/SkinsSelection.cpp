/*
 * Runs the skins page: three tabs of paddles, balls and bricks whose items are unlocked with
 * diamonds or a video and then selected. Unlock flags and the selection live in Prefs, and the
 * page is redrawn from them. Of gathers one kind's fields so the same steps serve each tab, and
 * myskin names the tab that DisableButtons and SetSelected draw, so it has to be set before either
 * runs. Both ways of unlocking store the flag first and announce it afterwards. A video answer can
 * arrive without a page, in which case only the flag is written.
 */
#include "rewards/SkinsSelection.h"

#include <functional>

#include "game/state/GameEnums.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Shown.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/AdManager.h"
#include "shell/SoundPool.h"
#include "ui/BoosterPrice.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {

// One kind's fields of the page, side by side, so every step is written once for all three.
struct SkinsSelection::Catalogue {
    // The count is a copy, but the rest refer to the page's own members, so a Catalogue must not
    // outlive its page. Of fills these by position; view and content share a type, so swapping
    // them would still compile.
    int count;
    std::vector<engine::Ref<engine::Image>>& cards;
    std::vector<engine::Ref<engine::Button>>& selects;
    std::vector<engine::Ref<engine::Object>>& locks;
    std::vector<engine::Sprite>& sprites;
    engine::Ref<engine::Button>& tab;
    engine::Ref<engine::Object>& view;
    engine::Ref<engine::Object>& content;
    engine::Ref<engine::Image>& unlockedImage;
};

namespace {

using Skin = SkinsSelection::Skin;

// The pause between a video unlock being stored and its panel appearing.
constexpr engine::GameDuration kAnnounceDelay = engine::GameSeconds(0.5);
// The real kinds only; Skin::none is left out because Of throws for it.
constexpr Skin kKinds[] = {Skin::paddle, Skin::ball, Skin::brick};

struct KindKeys {
    const char* unlockPrefix;  // + item index
    const char* selection;
};

// The stored keys of a kind; null for none.
const KindKeys* KeysOf(Skin kind) {
    // Indexed by the numeric value of the kind, so the rows must stay in the order of the enum.
    // The strings are the names under which progress is saved; changing one would lose sight of
    // what players have already unlocked or selected.
    static const KindKeys keys[] = {{"PaddlesUnlocked_", "SelectedPaddle"},
                                    {"BallsUnlocked_", "SelectedBall"},
                                    {"BricksUnlocked_", "SelectedBrick"}};
    const int index = static_cast<int>(kind);
    return index >= 0 && index < 3 ? &keys[index] : nullptr;
}

const char* UnlockPrefix(Skin kind) {
    const KindKeys* keys = KeysOf(kind);
    return keys ? keys->unlockPrefix : nullptr;
}

const char* SelectionKey(Skin kind) {
    const KindKeys* keys = KeysOf(kind);
    return keys ? keys->selection : nullptr;
}

// Lets the authored lists be shorter than the item count: an index outside the list gives null, as
// does an empty entry. With 4 entries, index 3 is the last that can be found and index 4 gives
// null.
template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].Get()
                                                               : nullptr;
}

engine::Text* LabelOf(engine::Button* select) {
    return select ? select->GetObject().GetComponentInChildren<engine::Text>(true) : nullptr;
}

void Picture(engine::Image* image, const engine::Sprite& sprite) {
    if (image) image->sprite = sprite;
}

}  // namespace

void SkinsSelection::Describe(engine::ComponentDescriptor<SkinsSelection>& d) {
    using S = SkinsSelection;
    d.Check(&S::CheckAuthored);
    d.Field("price", &S::price)
        .Field("totalPaddlesCount", &S::totalPaddlesCount)
        .Field("totalBallsCount", &S::totalBallsCount)
        .Field("totalBricksCount", &S::totalBricksCount)
        .Field("paddlesList", &S::paddlesList)
        .Field("ballsList", &S::ballsList)
        .Field("bricksList", &S::bricksList)
        .Field("paddlesSelectBtnsList", &S::paddlesSelectBtnsList)
        .Field("ballsSelectBtnsList", &S::ballsSelectBtnsList)
        .Field("bricksSelectBtnsList", &S::bricksSelectBtnsList)
        .Field("paddlesWatchBtnsList", &S::paddlesWatchBtnsList)
        .Field("ballsWatchBtnsList", &S::ballsWatchBtnsList)
        .Field("bricksWatchBtnsList", &S::bricksWatchBtnsList)
        .Field("paddleSprites", &S::paddleSprites)
        .Field("ballSprites", &S::ballSprites)
        .Field("bricksSprites", &S::bricksSprites)
        .Field("selectImg", &S::selectImg)
        .Field("selectedImg", &S::selectedImg)
        .Field("selectBtnImg", &S::selectBtnImg)
        .Field("selectedBtnImg", &S::selectedBtnImg)
        .Field("paddleBtn", &S::paddleBtn)
        .Field("ballsBtn", &S::ballsBtn)
        .Field("bricksBtn", &S::bricksBtn)
        .Field("button1", &S::button1)
        .Field("button2", &S::button2)
        .Field("paddleScrollView", &S::paddleScrollView)
        .Field("ballsScrollView", &S::ballsScrollView)
        .Field("bricksScrollView", &S::bricksScrollView)
        .Field("paddleContent", &S::paddleContent)
        .Field("ballContent", &S::ballContent)
        .Field("brickContent", &S::brickContent)
        .Field("itemUnlockedPanel", &S::itemUnlockedPanel)
        .Field("itemPaddleImg", &S::itemPaddleImg)
        .Field("itemBallImg", &S::itemBallImg)
        .Field("itemBricksImg", &S::itemBricksImg)
        .Method("OnButtonClick", &S::OnButtonClick)
        .Method("SelectBtnClicked", &S::SelectBtnClicked)
        .Method("BuyWithDiamonds", &S::BuyWithDiamonds)
        .Method("WatchVideoToUnlockPaddlesItems", &S::WatchVideoToUnlockPaddlesItems)
        .Method("WatchVideoToUnlockBallsItems", &S::WatchVideoToUnlockBallsItems)
        .Method("WatchVideoToUnlockBricksItems", &S::WatchVideoToUnlockBricksItems)
        .Method("PaddleUnlockSuccessEvent", &S::PaddleUnlockSuccessEvent)
        .Method("BallsUnlockSuccessEvent", &S::BallsUnlockSuccessEvent)
        .Method("BricksUnlockSuccessEvent", &S::BricksUnlockSuccessEvent)
        .Method("CloseItemUnlockedPanel", &S::CloseItemUnlockedPanel);
}

// The fourth entry, called locks in the Catalogue, is the kind's list of watch buttons, whose
// objects are hidden once an item is open. Callers that pass myskin test for Skin::none first,
// since that value ends in the throw below.
SkinsSelection::Catalogue SkinsSelection::Of(Skin kind) {
    switch (kind) {
        case Skin::paddle:
            return {totalPaddlesCount,    paddlesList,   paddlesSelectBtnsList,
                    paddlesWatchBtnsList, paddleSprites, paddleBtn,
                    paddleScrollView,     paddleContent, itemPaddleImg};
        case Skin::ball:
            return {totalBallsCount, ballsList,       ballsSelectBtnsList, ballsWatchBtnsList, ballSprites,
                    ballsBtn,        ballsScrollView, ballContent,         itemBallImg};
        case Skin::brick:
            return {totalBricksCount,    bricksList,    bricksSelectBtnsList,
                    bricksWatchBtnsList, bricksSprites, bricksBtn,
                    bricksScrollView,    brickContent,  itemBricksImg};
        case Skin::none:
            break;
    }
    throw std::out_of_range("Skin value " + std::to_string(static_cast<int>(kind)));
}

// Paddle 3 is open when "PaddlesUnlocked_3" holds 1. The index is not checked against the item
// count, so callers that act on an item check its range themselves.
bool SkinsSelection::IsUnlocked(Skin kind, int itemNum) {
    const char* prefix = UnlockPrefix(kind);
    if (!prefix) return false;
    // The first item of each kind is the player's from the start, stored or not.
    return itemNum == 0 || engine::Prefs::Active().GetInt(prefix + std::to_string(itemNum), 0) == 1;
}

// Writes the flag and nothing else: no range check, no redraw and no change of selection. Writing
// it again for an open item changes nothing.
void SkinsSelection::Unlock(Skin kind, int itemNum) {
    if (const char* prefix = UnlockPrefix(kind))
        engine::Prefs::Active().SetInt(prefix + std::to_string(itemNum), 1);
}

// With nothing stored the selection is item 0, which is open from the start.
int SkinsSelection::Selected(Skin kind) {
    const char* key = SelectionKey(kind);
    return key ? engine::Prefs::Active().GetInt(key, 0) : 0;
}

void SkinsSelection::Awake() {
    instance = this;
}

void SkinsSelection::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

// Each time the page is enabled it returns to the paddle tab, whatever was shown before. The
// current tab's button cannot be pressed and wears button2; the others wear button1.
void SkinsSelection::OnEnable() {
    for (Skin kind : kKinds) {
        Catalogue c = Of(kind);
        if (c.tab) {
            c.tab->interactable = kind != Skin::paddle;
            Picture(c.tab->GetObject().GetComponent<engine::Image>(),
                    kind == Skin::paddle ? button2 : button1);
        }
        engine::SetShown(c.view.Get(), kind == Skin::paddle);
    }
    engine::SetShown(itemUnlockedPanel.Get(), false);
    // Set before CheckSkinsUnlock, which ends by drawing the tab named here.
    myskin = Skin::paddle;
    CheckSkinsUnlock();
    // CheckSkinsUnlock may just have stored 0 for a missing first item, so the first items are
    // written as open after it. The drawing in between is already right, because IsUnlocked does
    // not read the flag of item 0.
    for (Skin kind : {Skin::paddle, Skin::ball, Skin::brick}) Unlock(kind, 0);
}

void SkinsSelection::Start() {
    engine::Prefs& prefs = engine::Prefs::Active();
    for (Skin kind : kKinds) {
        // Only a missing key is written, so an earlier choice survives.
        if (!prefs.HasKey(SelectionKey(kind))) prefs.SetInt(SelectionKey(kind), 0);
    }
    SetSelected();
}

// The same names that OnButtonClick acts on; a button added to one has to be added to the other.
bool SkinsSelection::HandlesButton(const std::string& BtnName) {
    return BtnName == "PaddleBtn" || BtnName == "BallsBtn" || BtnName == "BricksBtn" || BtnName == "BackBtn";
}

void SkinsSelection::OnButtonClick(std::string BtnName) {
    SoundPool::Click();
    if (BtnName == "PaddleBtn") {
        ShowTab(Skin::paddle);
    } else if (BtnName == "BallsBtn") {
        ShowTab(Skin::ball);
    } else if (BtnName == "BricksBtn") {
        ShowTab(Skin::brick);
    } else if (BtnName == "BackBtn" && UIManager::instance) {
        UIManager::instance->EnablePage(PageSlot::Menu);
    }
}

void SkinsSelection::ShowTab(Skin shown) {
    Catalogue current = Of(shown);
    // Puts the list back at its origin, so a tab opens unscrolled even if it was left scrolled.
    if (current.content) current.content->GetTransform().SetLocalPosition({0, 0, 0});
    for (Skin kind : kKinds) {
        Catalogue c = Of(kind);
        if (c.tab) {
            c.tab->interactable = kind != shown;
            Picture(c.tab->GetObject().GetComponent<engine::Image>(), kind == shown ? button2 : button1);
        }
        engine::SetShown(c.view.Get(), kind == shown);
    }
    // Must come before the redraw, which would otherwise treat the previous tab's items.
    myskin = shown;
    DisableButtons();
}

void SkinsSelection::CheckSkinsUnlock() {
    engine::Log::Info("Check skins unlock");
    engine::Prefs& prefs = engine::Prefs::Active();
    // Groups the first-time writes into one transaction. A count of 3 gives each kind the suffixes
    // 0, 1 and 2, and flags already present keep their value.
    prefs.Transaction([&] {
        for (Skin kind : {Skin::ball, Skin::paddle, Skin::brick}) {
            for (int i = 0; i < Of(kind).count; ++i) {
                const std::string key = UnlockPrefix(kind) + std::to_string(i);
                if (!prefs.HasKey(key)) prefs.SetInt(key, 0);
            }
        }
    });
    engine::SetShown(itemUnlockedPanel.Get(), false);
    DisableButtons();
}

// Swaps the unlock controls of each open item on the current tab for its select button, then marks
// the chosen one. Locked items are passed over and keep the look they have, so this opens items on
// screen but does not close them again.
void SkinsSelection::DisableButtons() {
    engine::Log::Info("Disable Buttons");
    if (myskin == Skin::none) return;
    Catalogue c = Of(myskin);
    for (int i = 0; i < c.count; ++i) {
        if (!IsUnlocked(myskin, i)) continue;
        engine::SetShown(At(c.locks, i), false);
        if (engine::Button* select = At(c.selects, i)) select->GetObject().SetActive(true);
    }
    SetSelected();
}

// Redraws the open items of the current tab from the stored selection: with 2 stored, an open item
// 2 reads "SELECTED" and the other open ones "SELECT". A stored index that is locked or past the
// count leaves no item marked.
void SkinsSelection::SetSelected() {
    if (myskin == Skin::none) return;
    Catalogue c = Of(myskin);
    const int selected = Selected(myskin);
    for (int k = 0; k < c.count; ++k) {
        if (!IsUnlocked(myskin, k)) continue;
        const bool chosen = k == selected;
        Picture(At(c.cards, k), chosen ? selectedImg : selectImg);
        engine::Button* select = At(c.selects, k);
        if (select)
            Picture(select->GetObject().GetComponent<engine::Image>(),
                    chosen ? selectedBtnImg : selectBtnImg);
        if (engine::Text* label = LabelOf(select)) label->text = chosen ? "SELECTED" : "SELECT";
    }
}

void SkinsSelection::SelectBtnClicked(int itemNum) {
    SoundPool::Click();
    // Select buttons show only for open items; one pressed on a locked item selects nothing.
    if (myskin == Skin::none || itemNum < 0 || itemNum >= Of(myskin).count || !IsUnlocked(myskin, itemNum))
        return;
    Catalogue c = Of(myskin);
    // Returns the open items to the unselected look before the new choice is stored.
    for (int k = 0; k < c.count; ++k) {
        engine::Button* select = At(c.selects, k);
        if (engine::Text* label = LabelOf(select)) label->text = "SELECT";
        if (!IsUnlocked(myskin, k)) continue;
        Picture(At(c.cards, k), selectImg);
        if (select) Picture(select->GetObject().GetComponent<engine::Image>(), selectBtnImg);
    }
    // Stored before SetSelected, which reads the choice back from Prefs to decide which card to
    // mark.
    engine::Prefs::Active().SetInt(SelectionKey(myskin), itemNum);
    SetSelected();
}

void SkinsSelection::CheckAuthored(engine::AuthoredCheck& check) {
    // The price is reported but left negative, and BuyWithDiamonds tests the same condition to
    // keep the sale closed. Replacing it with 0 here would give the items away.
    if (price < 0)
        check.Refuse("price", std::to_string(price) + " is below 0; items are not sold for diamonds");
}

void SkinsSelection::BuyWithDiamonds(int itemNum) {
    if (myskin == Skin::none) return SoundPool::Click();
    if (price < 0) {
        engine::Log::Error("skins: the price is below 0; items are not sold for diamonds");
        return SoundPool::Click();
    }
    // A balance equal to the price is enough: at a price of 50, 49 diamonds are refused and 50 go
    // on. The click comes after this test because Refuse makes its own answer. An index outside
    // the list gives a null object, which Refuse accepts.
    if (GameEnums::DiamondsCount() < price) return Refuse(At(Of(myskin).locks, itemNum));
    SoundPool::Click();
    // An item already owned is never paid for twice.
    if (itemNum < 0 || itemNum >= Of(myskin).count || IsUnlocked(myskin, itemNum)) return;
    // The unlock and its charge are kept together or not at all.
    bool paid = false;
    engine::Prefs::Active().Transaction([&] {
        // The result leaves the transaction through paid, so the announcement and the running
        // total below follow only a charge that went through.
        paid = GameEnums::SpendDiamonds(price);
        if (paid) Unlock(myskin, itemNum);
    });
    if (!paid) return Refuse(At(Of(myskin).locks, itemNum));
    AnnounceUnlock(myskin, itemNum);
    diamondsSpent += price;
    if (UIManager::instance) UIManager::instance->UpdateDiamondsCount();
    DisableButtons();
}

// The item's price button answers a press the balance cannot pay: the click and its shake.
void SkinsSelection::Refuse(engine::Object* unlockControls) {
    BoosterPrice* priceButton =
        unlockControls ? unlockControls->GetComponentInChildren<BoosterPrice>() : nullptr;
    // The price button answers in place of the plain click, which remains for items without one.
    if (priceButton) return priceButton->Refuse();
    SoundPool::Click();
}

void SkinsSelection::AnnounceUnlock(Skin kind, int itemNum) {
    engine::SetShown(itemUnlockedPanel.Get(), true);
    for (Skin other : kKinds) {
        // Only the image of the unlocked kind stays visible, so a picture left from an earlier
        // unlock of another kind does not show beside it.
        if (engine::Image* image = Of(other).unlockedImage.Get()) image->GetObject().SetActive(other == kind);
    }
    Catalogue c = Of(kind);
    // When the item has no sprite, the panel still opens and the image keeps the picture it had.
    if (itemNum >= 0 && itemNum < static_cast<int>(c.sprites.size()))
        Picture(c.unlockedImage.Get(), c.sprites[static_cast<size_t>(itemNum)]);
}

void SkinsSelection::WatchVideoToUnlockPaddlesItems(int itemNum) {
    WatchVideoToUnlock(Skin::paddle, itemNum);
}

void SkinsSelection::WatchVideoToUnlockBallsItems(int itemNum) {
    WatchVideoToUnlock(Skin::ball, itemNum);
}

void SkinsSelection::WatchVideoToUnlockBricksItems(int itemNum) {
    WatchVideoToUnlock(Skin::brick, itemNum);
}

void SkinsSelection::WatchVideoToUnlock(Skin kind, int itemNum) {
    SoundPool::Click();
    if (!AdManager::Instance) return;
    // The page may be gone (another scene) by the time the video ends.
    AdManager::Instance->ShowRewardVideoWithCallback(
        [kind, itemNum, page = engine::Ref<SkinsSelection>(this)](bool rewarded) {
            // The Ref yields null once the page is gone, and GrantVideoUnlock then takes its path
            // without a page.
            if (rewarded) GrantVideoUnlock(kind, itemNum, page.Get());
        });
}

// A live page checks the item's range and announces it; without one the flag alone is stored, and
// the item appears open the next time a page draws it.
void SkinsSelection::GrantVideoUnlock(Skin kind, int itemNum, SkinsSelection* page) {
    if (AdManager::Instance) AdManager::Instance->ShowToast("Reward Granted");
    if (page) {
        page->UnlockByVideo(kind, itemNum);
    } else {
        Unlock(kind, itemNum);
    }
}

void SkinsSelection::PaddleUnlockSuccessEvent(int itemNum) {
    UnlockByVideo(Skin::paddle, itemNum);
}

void SkinsSelection::BallsUnlockSuccessEvent(int itemNum) {
    UnlockByVideo(Skin::ball, itemNum);
}

void SkinsSelection::BricksUnlockSuccessEvent(int itemNum) {
    UnlockByVideo(Skin::brick, itemNum);
}

void SkinsSelection::UnlockByVideo(Skin kind, int itemNum) {
    // The count belongs to the page, so this is where an item outside the kind's range is dropped,
    // before anything is stored.
    if (itemNum < 0 || itemNum >= Of(kind).count) return;
    Unlock(kind, itemNum);
    // The flag is already saved here. A disabled page skips the panel and picks the unlock up from
    // Prefs in OnEnable.
    if (engine::Engine* engine = GetScene().GetEngine(); engine && IsActiveAndEnabled()) {
        engine->Routines().Start(*this, AnnounceAfter(kind, itemNum, kAnnounceDelay));
    }
}

// Game time, owned by the page: closing the page drops the panel, never the unlock.
engine::Routine SkinsSelection::AnnounceAfter(Skin kind, int itemNum, engine::GameDuration wait) {
    co_await engine::WaitForSeconds{wait};
    // The panel follows the unlocked kind, while DisableButtons redraws whichever tab is open by
    // now. If a ball was unlocked and the paddle tab is showing, the ball's card changes when
    // ShowTab next opens its tab.
    AnnounceUnlock(kind, itemNum);
    DisableButtons();
}

void SkinsSelection::CloseItemUnlockedPanel() {
    SoundPool::Click();
    engine::SetShown(itemUnlockedPanel.Get(), false);
}

}  // namespace _0_Quarrion::Scripts
