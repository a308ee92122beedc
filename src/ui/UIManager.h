#pragma once
// UIManager: the game scene's page manager. It keeps exactly one page of its ordered page list
// visible, redraws the counters after a persisted value changes, dispatches every named page
// button, builds the level lists and hands a chosen level over to play. It also holds the current
// level fields through which the menus tell the level builder and the level end what is played.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/state/LevelChoice.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"
#include "platform/time/Routine.h"
#include "ui/PageSlot.h"

namespace engine {
class Object;
class Button;
class Image;
class Text;
class Slider;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class PlayerController;

class UIManager : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<UIManager>& d);

    static inline UIManager* instance = nullptr;

    // Survive scene reloads within one run.
    static inline LevelDifficulty levelDifficulty = LevelDifficulty::Easy;
    static inline bool FromClassicLevelComplete = false;
    static inline bool FromSpecialLevelComplete = false;
    // The My Levels page opens instead of the menu (after one of its levels, or a shared level kept
    // as the program started).
    static inline bool ReturnToMyLevels = false;
    static inline int totalLevelNumber = 0;

    // Pages and counters.
    std::vector<engine::Ref<engine::Object>> gamePagesList;
    engine::Ref<engine::Object> totalStarsAndDiamondsObj;
    engine::Ref<engine::Text> totalStarsText;
    engine::Ref<engine::Text> totalDiamondsText;
    std::vector<engine::Ref<engine::Image>> keySprite;
    engine::Sprite goldKeySpr;
    int _keyCount = 0;
    engine::Ref<engine::Text> levelNumberText;
    engine::Ref<engine::Text> starCountText;
    std::vector<engine::Ref<engine::Image>> lc_Stars;

    // In-game widgets that ball play writes.
    engine::Ref<engine::Text> ballCount;
    engine::Ref<engine::Slider> totalBallsSlider;
    engine::Ref<engine::Slider> totalCellsSlider;
    std::vector<engine::Ref<engine::Image>> lifeSprites;
    engine::Ref<engine::Object> powerupPanel;
    engine::Ref<engine::Text> startCountText;

    // In-game boosters: the six buttons, and the holders of the four offered by difficulty.
    engine::Ref<engine::Button> multiplierPowerup;
    engine::Ref<engine::Button> plusThreePowerup;
    engine::Ref<engine::Button> bottomColliderPowerup;
    engine::Ref<engine::Button> scalePaddlePowerup;
    engine::Ref<engine::Button> tntPowerup;
    engine::Ref<engine::Button> deletePixelPowerup;
    engine::Ref<engine::Object> bottomColliderButton;
    engine::Ref<engine::Object> sizeIncrButton;
    engine::Ref<engine::Object> tntButton;
    engine::Ref<engine::Object> deletePixelButton;
    int multiplierClicks = 0;  // this level's, as the scene reloads after every level

    // Navigation and play hand-over.
    engine::Ref<engine::Object> helpPanel;
    engine::Ref<engine::Object> helpContent;
    engine::Ref<engine::Object> levelGenerator;
    LevelsType myLevelType = LevelsType::none;
    int _levelNumberToLoad = 0;

    // Level selection.
    engine::TemplateRef levelButtonPrefab;
    int totalClassicLevelNumbers = 50;
    int totalSpecialLevelNumbers = 50;
    engine::Ref<engine::Object> classicLevelContent;
    engine::Ref<engine::Object> specialLevelContent;
    std::vector<engine::Ref<engine::Object>> classicLevelsList;
    std::vector<engine::Ref<engine::Object>> specialLevelsList;
    engine::Ref<engine::Object> classicLevelsContent;
    engine::Ref<engine::Object> specialLevelsContent;
    int selectedClassicLevelNum = 0;
    int selectedSpecialLevelNum = 0;
    int selectedMineLevelNum = 0;
    // The play banner's text for the level about to start instead of its number; empty for the
    // number. A picture tried out from the level editor has a name but no number.
    std::string levelTitle;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Pages and counters.
    void EnablePage(PageSlot slot);
    // Whether the page list reaches that slot, and the page object there (null where it does not).
    bool HasPage(PageSlot slot) const;
    engine::Object* PageObject(PageSlot slot) const;
    void UpdateStarsCount();
    void UpdateDiamondsCount();
    void UpdateKeysUI();
    void UpdateInGameLevelNum(int num);
    // The banner at the start of play: levelTitle when one is given, else the level's number.
    void ShowLevelBanner();
    // The star balance of play, in the header's label and the booster panel's; both always agree.
    void UpdateInGameStarCount(int num);
    // Lights the level-complete page's first stars, one per star caught in this level.
    void DisplayStarsInLC();

    // Navigation.
    void OnButtonClickEvents(std::string btnName);
    // Whether the dispatcher has a row for that name (an unmatched name only clicks).
    static bool HandlesButton(const std::string& btnName);
    engine::Routine EnableInGame(engine::GameDuration waittime);
    void ShowLoadingPage();
    void HelpButtonClicked();
    // Shows the help overlay scrolled to its top.
    void OpenHelp();

    // Level selection.
    void EnableLevelSelectionPage();
    void SpawnClassicLevelsButtons();
    void SpawnSpecialLevelsButtons();
    void CheckClassicLevelsLock();
    void CheckSpecialLevelsLock();
    void ShowLatestLevelUnlocked();
    void LevelButtonClicked(int levelNum);
    void UnlockAllLevelsBtnClicked();

    // Boosters (UIManagerBoosters.cpp). Each buys its power-up for `stars`; too few stars do nothing.
    void ActivatePowerupButtons();
    void MultiplierCheck(int stars);
    void PlusThreeCheck(int stars);
    void PaddleCheck(int stars);
    void PaddleSizeCheck(int stars);
    void BombCheck(int stars);
    void DeletePixelCheck(int stars);

    // Quick rewards (UIManagerRewards.cpp), each paid once its rewarded video was watched.
    void WatchVideoToGetStars(int starsCount);
    void WatchVideoToGetDiamonds(int diamondCount);
    void SkipLevel();
    // The skip itself: the level counts as passed and the level list opens on the next one.
    void SkipLevelSuccessEvent();

private:
    using ButtonAction = std::function<void(UIManager&)>;
    static const std::map<std::string, ButtonAction>& ButtonRows();
    void ChooseSet(LevelsType set);
    void ChooseDifficulty(LevelDifficulty difficulty);
    void SetReturnFlag();
    void ReloadGameScene();
    void CloseHelp();
    void SpawnButtons(engine::Ref<engine::Object>& content, int count,
                      std::vector<engine::Ref<engine::Object>>& list);
    bool CanAfford(int stars) const;
    // A booster the balance cannot pay for answers the press with the click and a shake.
    void Refuse(engine::Button* button);
    void Buy(int stars, engine::Button* button, void (PlayerController::*effect)());
};

}  // namespace _0_Quarrion::Scripts

// A page slot in scene files is its number; one that names no slot is refused with the place.
template <>
struct engine::FieldCodec<_0_Quarrion::Scripts::PageSlot> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, _0_Quarrion::Scripts::PageSlot& out);
};
