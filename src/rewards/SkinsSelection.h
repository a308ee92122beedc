#pragma once
// SkinsSelection: the skins page. Three tabs, one per kind (paddle, ball, brick), each a catalogue
// of items. An item is locked until bought with diamonds or unlocked by a video; item 0 of each
// kind is always open. The page only records the choices in the preferences store: play reads the
// selection of each kind when a level starts.

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/time/Routine.h"

namespace engine {
class AuthoredCheck;
class Button;
class Image;
class Object;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class SkinsSelection : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<SkinsSelection>& d);

    enum class Skin : int { paddle = 0, ball = 1, brick = 2, none = 3 };

    static inline engine::Ref<SkinsSelection> instance;
    // Diamonds paid for skins since the program started, for the run's report.
    static inline int diamondsSpent = 0;

    Skin myskin = Skin::paddle;
    int price = 350;  // diamonds for any item of any kind
    int totalPaddlesCount = 0;
    int totalBallsCount = 0;
    int totalBricksCount = 0;
    std::vector<engine::Ref<engine::Image>> paddlesList, ballsList, bricksList;  // the item cards
    std::vector<engine::Ref<engine::Button>> paddlesSelectBtnsList, ballsSelectBtnsList, bricksSelectBtnsList;
    // The controls that unlock an item (price and video buttons), hidden once it is open.
    std::vector<engine::Ref<engine::Object>> paddlesWatchBtnsList, ballsWatchBtnsList, bricksWatchBtnsList;
    std::vector<engine::Sprite> paddleSprites, ballSprites, bricksSprites;
    engine::Sprite selectImg, selectedImg, selectBtnImg, selectedBtnImg;
    engine::Ref<engine::Button> paddleBtn, ballsBtn, bricksBtn;
    engine::Sprite button1;  // a tab that can be pressed
    engine::Sprite button2;  // the tab on show
    engine::Ref<engine::Object> paddleScrollView, ballsScrollView, bricksScrollView;
    engine::Ref<engine::Object> paddleContent, ballContent, brickContent;
    engine::Ref<engine::Object> itemUnlockedPanel;
    engine::Ref<engine::Image> itemPaddleImg, itemBallImg, itemBricksImg;

    // At load: a price below 0 is refused, and items are then not sold for diamonds at all (the
    // videos still unlock them): a price is never paid to the buyer.
    void CheckAuthored(engine::AuthoredCheck& check);
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    // The tabs ("PaddleBtn", "BallsBtn", "BricksBtn") and the way back ("BackBtn").
    void OnButtonClick(std::string BtnName);
    static bool HandlesButton(const std::string& BtnName);
    void SelectBtnClicked(int itemNum);
    void BuyWithDiamonds(int itemNum);
    // An item's video button: a watched video shows "Reward Granted" and unlocks that item.
    void WatchVideoToUnlockPaddlesItems(int itemNum);
    void WatchVideoToUnlockBallsItems(int itemNum);
    void WatchVideoToUnlockBricksItems(int itemNum);
    // Unlocks by a watched video: written at once, announced 0.5 s later on the page if it still shows.
    void PaddleUnlockSuccessEvent(int itemNum);
    void BallsUnlockSuccessEvent(int itemNum);
    void BricksUnlockSuccessEvent(int itemNum);
    void CheckSkinsUnlock();
    // Takes away the lock buttons: each unlocked item of the shown kind has its lock hidden and its
    // select button shown, then the selection is marked.
    void DisableButtons();
    void SetSelected();
    // The item-unlocked panel's close control.
    void CloseItemUnlockedPanel();

    // The store's side, also used when a video ends after the page is gone.
    static bool IsUnlocked(Skin kind, int itemNum);
    static void Unlock(Skin kind, int itemNum);
    static int Selected(Skin kind);
    // What a watched video for a skin grants: the toast, then the unlock through `page` while it
    // lives (it announces the item), else straight into the store.
    static void GrantVideoUnlock(Skin kind, int itemNum, SkinsSelection* page);

private:
    struct Catalogue;
    Catalogue Of(Skin kind);
    void ShowTab(Skin kind);
    void AnnounceUnlock(Skin kind, int itemNum);
    void Refuse(engine::Object* unlockControls);
    void UnlockByVideo(Skin kind, int itemNum);
    void WatchVideoToUnlock(Skin kind, int itemNum);
    engine::Routine AnnounceAfter(Skin kind, int itemNum, engine::GameDuration wait);
};

}  // namespace _0_Quarrion::Scripts
