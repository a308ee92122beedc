#pragma once
// LevelGenerator: turns the chosen level picture into the brick grid when the level object is
// switched on. One brick per pixel, tinted with its colour; transparent pixels leave none, the
// wall colour gives grey unbreakable bricks, every other colour a breakable one. Medium and Hard
// double the picture first. The lists filled here are the playfield state ball play consumes.

#include <memory>
#include <string>
#include <vector>

#include "game/level/BrickList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/core/Vector.h"
#include "platform/render/Picture.h"
#include "platform/render/Sprite.h"
#include "platform/time/Routine.h"
#include "platform/time/Task.h"

namespace engine {
class Object;
class Button;
class Collider2D;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class Cell;
class UIManager;
class PlayerController;

class LevelGenerator : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<LevelGenerator>& d);

    static inline engine::Ref<LevelGenerator> Instance;

    engine::Ref<engine::Collider2D> paddleCollider;
    engine::Ref<engine::Object> chestPanel;
    engine::Ref<engine::Button> pauseButton;
    int row = 50;     // grid extent along x, in cells
    int column = 50;  // grid extent along y, in cells
    engine::TemplateRef cell;
    std::vector<engine::TemplateRef> cellsPrefab;  // one brick template per brick skin
    std::vector<engine::Ref<Cell>> cellsList;      // every brick, index x * column + y
    BrickList colorCellsList;                      // the breakable bricks standing
    std::vector<engine::Ref<engine::Object>> emptyCellsList;
    std::vector<engine::Color> pixelColor;  // same index as cellsList
    engine::Ref<engine::Object> levelParent;
    engine::Ref<engine::Object> ball;
    float cellSpace = 0;  // world units between neighbouring brick centres
    float levelParentScale = 1;
    // Picture files of each set, level n at entry n - 1; filled at creation from LevelPictures.
    std::vector<std::string> classicLevelImagesList;
    std::vector<std::string> specialLevelImagesList;
    std::shared_ptr<engine::Picture> sourceTex;
    std::shared_ptr<engine::Picture> _originalTexture;
    // Transparent until the scene names the reserved colour: transparent pixels never reach the
    // wall test, so no pixel is a wall by accident.
    engine::Color wallColor{0, 0, 0, 0};
    engine::Ref<UIManager> uiManager;
    engine::Ref<PlayerController> playerController;
    std::vector<int> starsSpawnNumList;  // destroyed-brick counts at which a star drops
    int destroyedCellsCount = 0;
    engine::Ref<engine::Object> levelCompleteBanner;
    // The revive offer's parts on the level-failed page, hidden once the page shows as the retry page.
    std::vector<engine::Ref<engine::Object>> reviveOffer;
    engine::Ref<engine::Object> retryMessage;  // shown in the offer's place on the retry page
    // The level's one revive: used by a watched video, closed by that or by the retry page, so the
    // retry page after game over never revives again.
    bool reviveUsed = false;
    bool reviveClosed = false;

    // Drawn on wall bricks instead of the brick skin, so steel never reads as a grey picture brick.
    engine::Sprite wallSprite;

    void Awake() override;
    void Start() override;

    // Whether at most `share` of the level's breakable bricks still stand (and at least one does).
    bool AtMostShareStanding(float share) const;

    // The three construction passes, each a timed sequence that starts the next one.
    engine::Task CreateGrid();
    void MakeTextureDouble(int ballSpeed);
    engine::Task ApplyPixelColor();
    engine::Task SetParentAndFitToScreen();
    void SetToMiddle();
    void ClearEmptyCells();

    // Level end (LevelGeneratorEnd.cpp). The win sequence runs once the last breakable brick is gone.
    engine::Task ShowLevelComplete();
    void AssignStarsToLevel();
    // The next level of the played set and difficulty becomes playable after a win or a skip.
    static void IncrementLevelNumber();
    void SkipLevel();
    void ShowRetryLevel();
    // Asks the shell for a rewarded video; a watched one revives, once per level.
    void AddLife();
    void ReviveSuccessEvent();
    void FirstTouch();
    void LC_NextBtnClicked();

private:
    void ChooseLevelPicture();
    void ChooseMyLevelPicture();
    void EnlargeForDifficulty();
    void CreateBricks();
    void ShowPlayfield();
    void ColourBrick(Cell& brick, engine::Color color, int brickLayer);
    void DrawStarDrops();
    void StopPlay();
    // Stores the win as waiting to be paid (see WinPayment), the moment the last brick is gone.
    void RecordWin();
    void OpenLevelCompletePage();
    engine::Routine FirstTouchAfter(engine::GameDuration wait);
};

}  // namespace _0_Quarrion::Scripts
