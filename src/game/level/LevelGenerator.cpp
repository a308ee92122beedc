/*
 * Builds the playable level from a picture, one brick a pixel. Start chooses and checks the
 * picture and sets off a chain of coroutines in which each pass starts the next: create the
 * bricks, colour and sort them, then attach them to the level parent and place it. The passes
 * share cellsList and pixelColor, filled in the same order, so one index means the same pixel in
 * both. Sorting puts breakable bricks in colorCellsList and transparent ones in emptyCellsList,
 * which lives until the grid is placed. The waits between passes let other code run, so a later
 * pass must not assume that nothing else changed.
 */
#include "game/level/LevelGenerator.h"

#include <stdexcept>
#include <string>

#include "game/level/BrickFactory.h"
#include "game/level/Cell.h"
#include "game/level/LevelPictures.h"
#include "game/level/OwnLevelSource.h"
#include "game/play/Ball.h"
#include "game/play/CameraOrtho.h"
#include "game/powerups/PowerupBehaviour.h"
#include "game/state/SkinChoice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/random/Random.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "shell/SoundPool.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

using Set = LevelsType;
using Difficulty = LevelDifficulty;

// The pauses between the construction passes, in real time.
constexpr std::chrono::milliseconds kAfterCreate{2};
constexpr std::chrono::milliseconds kAfterColour{0};
constexpr std::chrono::milliseconds kBeforeParenting{1};
constexpr std::chrono::milliseconds kBeforePlacing{10};

// Medium and Hard play the doubled picture with a faster ball.
constexpr int kMediumBallSpeed = 100;
constexpr int kHardBallSpeed = 110;

// The grid parent goes to the brick at this offset past the middle of cellsList: x = 25, y = 25 of
// a 50x50 grid, x = 50, y = 25 of a 100x100 one.
constexpr size_t kReferenceOffset = 25;
constexpr engine::Vec3 kEasyPlace{0, 25, 0};
constexpr engine::Vec3 kEnlargedPlace{0, 0, 0};
constexpr float kEasyScale = 2;
constexpr float kEnlargedScale = 1;

constexpr float kWallTolerance = 1e-10f;  // squared RGBA distance that still counts as the wall colour
constexpr engine::Color kWallGrey{0.5f, 0.5f, 0.5f, 1};
constexpr int kStarDrops = 3;

// The page manager holds which level is played; nothing here can be built without it.
UIManager& Ui() {
    if (!UIManager::instance) throw std::logic_error("no UIManager in the scene says which level to build");
    return *UIManager::instance;
}

// The object itself stays, along with its entry in cellsList, so the parenting pass can still
// treat every brick alike.
void Hide(Cell& brick) {
    brick._renderer->SetEnabled(false);
    brick.collider->SetEnabled(false);
}

}  // namespace

void LevelGenerator::Describe(engine::ComponentDescriptor<LevelGenerator>& d) {
    d.Field("paddleCollider", &LevelGenerator::paddleCollider)
        .Field("chestPanel", &LevelGenerator::chestPanel)
        .Field("pauseButton", &LevelGenerator::pauseButton)
        .Field("cellsPrefab", &LevelGenerator::cellsPrefab)
        .Field("levelParent", &LevelGenerator::levelParent)
        .Field("ball", &LevelGenerator::ball)
        .Field("cellSpace", &LevelGenerator::cellSpace)
        .Field("wallColor", &LevelGenerator::wallColor)
        .Field("uiManager", &LevelGenerator::uiManager)
        .Field("levelCompleteBanner", &LevelGenerator::levelCompleteBanner)
        .Field("wallSprite", &LevelGenerator::wallSprite)
        .Field("reviveOffer", &LevelGenerator::reviveOffer)
        .Field("retryMessage", &LevelGenerator::retryMessage)
        .Method("AddLife", &LevelGenerator::AddLife)
        .Method("ReviveSuccessEvent", &LevelGenerator::ReviveSuccessEvent)
        .Method("ShowRetryLevel", &LevelGenerator::ShowRetryLevel)
        .Method("SkipLevel", &LevelGenerator::SkipLevel)
        .Method("FirstTouch", &LevelGenerator::FirstTouch)
        .Method("LC_NextBtnClicked", &LevelGenerator::LC_NextBtnClicked);
}

void LevelGenerator::Awake() {
    // Set here so that other components, such as LastBricksBeacon, can reach the level from their
    // updates.
    Instance = this;
    const LevelPictures& pictures = LevelPictures::Active();
    classicLevelImagesList = pictures.Files(Set::Classic);
    specialLevelImagesList = pictures.Files(Set::Special);
}

bool LevelGenerator::AtMostShareStanding(float share) const {
    // With no bricks standing the comparison below would read 0 <= something and hold, so an empty
    // list is answered first.
    if (colorCellsList.empty()) return false;
    // The bombs and the deleted brick count their bricks as broken too, so the two make the whole.
    const float standing = static_cast<float>(colorCellsList.size());
    // With 10 standing and 90 broken, a share of 0.2 allows 20 and the answer is true. A share of
    // 0 is false as long as one brick stands, which turns the rule off.
    return standing <= share * (standing + static_cast<float>(destroyedCellsCount));
}

void LevelGenerator::Start() {
    try {
        const UIManager& ui = Ui();
        engine::Log::Info(std::string("levelType:: ") + NameOf(ui.myLevelType) +
                          "====LevelDifficulty::" + NameOf(UIManager::levelDifficulty) +
                          "===LevelNumber::" + std::to_string(ui._levelNumberToLoad));
        // Has to come before the grid, which reads its size and colours from sourceTex. If it
        // throws, the catch below logs the reason and neither the grid is built nor the play field
        // shown.
        ChooseLevelPicture();
        CreateGrid();  // builds every brick now; its waits let the rest of the level start run first
        ShowPlayfield();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("level: ") + e.what());
    }
}

void LevelGenerator::ChooseLevelPicture() {
    const UIManager& ui = Ui();
    const std::vector<std::string>* pictures = nullptr;
    switch (ui.myLevelType) {
        case Set::Classic:
            pictures = &classicLevelImagesList;
            break;
        case Set::Special:
            pictures = &specialLevelImagesList;
            break;
        case Set::Mine:
            ChooseMyLevelPicture();
            return;
        case Set::none:
            return;  // no set chosen: the grid is built from whatever picture sourceTex holds
        default:
            throw std::out_of_range("no level set " + std::to_string(static_cast<int>(ui.myLevelType)));
    }
    const int level = ui._levelNumberToLoad;
    // Levels count from 1 and the list from 0; this range check is what makes the index level - 1
    // below valid.
    if (level < 1 || level > static_cast<int>(pictures->size())) {
        throw std::out_of_range(std::string(NameOf(ui.myLevelType)) + " level " + std::to_string(level) +
                                " has no picture (the set has " + std::to_string(pictures->size()) + ")");
    }
    const std::string& file = (*pictures)[level - 1];
    auto picture = std::make_shared<engine::Picture>(LevelPictures::Load(file));
    LevelPictures::CheckPlayable(*picture, wallColor,
                                 LevelPictures::WallsBlock(ui.myLevelType, UIManager::levelDifficulty), file);
    // Stored only after the check has passed, so a refused picture does not replace the one
    // already held.
    sourceTex = std::move(picture);
}

// The player's own level: its source reads and checks it (the level maker's sets a damaged file aside).
void LevelGenerator::ChooseMyLevelPicture() {
    const OwnLevelSource* mine = OwnLevelSource::Active();
    if (!mine) throw std::logic_error("no levels of the player's own to play");
    const int level = Ui()._levelNumberToLoad;
    auto picture = std::make_shared<engine::Picture>(mine->Load(level));
    // The walls-block argument is fixed to true here, while the built-in sets derive it from the
    // set and the difficulty.
    LevelPictures::CheckPlayable(*picture, wallColor, true, mine->FileOf(level).string());
    sourceTex = std::move(picture);
}

void LevelGenerator::ShowPlayfield() {
    if (ball) ball->SetActive(true);
    if (paddleCollider) paddleCollider->GetObject().SetActive(true);
    if (CameraOrtho::instance && CameraOrtho::instance->tintBg) {
        CameraOrtho::instance->tintBg->GetObject().SetActive(true);
    }
    // Used without a test because Start has already gone through Ui(), which throws when there is
    // no instance.
    UIManager& ui = *UIManager::instance;
    ui.EnablePage(PageSlot::InGame);
    if (ui.totalStarsAndDiamondsObj) ui.totalStarsAndDiamondsObj->SetActive(false);
    ui.UpdateKeysUI();
    if (SoundPool::instance && SoundPool::instance->bgm) SoundPool::instance->bgm->Stop();
}

engine::Task LevelGenerator::CreateGrid() {
    // Tied to this component before the first wait, since the code after a wait uses its members
    // again.
    co_await engine::BindLifetime(*this);
    // Must run before CreateBricks: it may replace sourceTex and change row and column, which
    // bound the brick loops.
    EnlargeForDifficulty();
    CreateBricks();
    co_await engine::Delay(kAfterCreate);
    ApplyPixelColor();
}

void LevelGenerator::EnlargeForDifficulty() {
    // With no set chosen the picture keeps its size, whatever the difficulty says.
    if (Ui().myLevelType == Set::none) return;
    switch (UIManager::levelDifficulty) {
        case Difficulty::Easy:
        case Difficulty::none:
            return;
        case Difficulty::Medium:
            MakeTextureDouble(kMediumBallSpeed);
            return;
        case Difficulty::Hard:
            MakeTextureDouble(kHardBallSpeed);
            return;
    }
    // Reached only by a value that none of the cases names, such as a number cast to the enum.
    throw std::out_of_range("no difficulty " + std::to_string(static_cast<int>(UIManager::levelDifficulty)));
}

void LevelGenerator::MakeTextureDouble(int ballSpeed) {
    if (ball) {
        ball->GetTransform().SetLocalScale({1, 1, 0});
        // Easy does not pass through here, so the ball then keeps the speed it was set up with.
        if (auto* flight = ball->GetComponent<Ball>()) flight->speed = static_cast<float>(ballSpeed);
    }
    // The undoubled picture stays held here while sourceTex moves on to the enlarged copy.
    _originalTexture = sourceTex;
    sourceTex = std::make_shared<engine::Picture>(LevelPictures::Doubled(*_originalTexture));
    // Despite the names, row bounds x and column bounds y. Taking both from the new picture keeps
    // GetPixel within it: a 50x50 level becomes 100x100, which is 10,000 bricks.
    row = sourceTex->Width();
    column = sourceTex->Height();
}

void LevelGenerator::CreateBricks() {
    const int selected = SkinChoice("SelectedBrick", static_cast<int>(cellsPrefab.size()));
    // The empty list is tested first, so the selected entry is not read from a list that has none.
    if (cellsPrefab.empty() || !cellsPrefab[selected]) {
        throw std::out_of_range("\"SelectedBrick\" " + std::to_string(selected) + " has no brick template (" +
                                std::to_string(cellsPrefab.size()) + " listed)");
    }
    // Possible when no set was chosen, since ChooseLevelPicture then returns without loading
    // anything.
    if (!sourceTex) throw std::logic_error("no level picture to build the grid from");
    cell = cellsPrefab[selected];
    BrickFactory bricks(GetScene(), *cell.value);
    // y runs fastest, so brick (x, y) lands at index x * column + y. The choice of the reference
    // brick later counts on this order.
    for (int x = 0; x < row; ++x) {
        for (int y = 0; y < column; ++y) {
            // Pushed once for every brick made, which keeps pixelColor in step with cellsList.
            pixelColor.push_back(sourceTex->GetPixel(x, y));
            Cell& brick = bricks.Make({cellSpace * x, cellSpace * y, 0});
            cellsList.emplace_back(&brick);
            brick.GetObject().SetName("Cell_" + std::to_string(x) + "_" + std::to_string(y));
        }
    }
}

engine::Task LevelGenerator::ApplyPixelColor() {
    co_await engine::BindLifetime(*this);
    const int brickLayer = Cell::Layer();
    // The layer is looked up once above and passed along, so a missing layer is logged once and
    // not for every brick.
    for (size_t i = 0; i < cellsList.size(); ++i) ColourBrick(*cellsList[i], pixelColor[i], brickLayer);
    co_await engine::Delay(kAfterColour);
    // The draw needs the final number of breakable bricks, so it waits until every brick has been
    // coloured.
    DrawStarDrops();
    SetParentAndFitToScreen();
}

void LevelGenerator::ColourBrick(Cell& brick, engine::Color color, int brickLayer) {
    engine::Object& object = brick.GetObject();
    // Set for every brick first; a wall that is shown replaces it with grey further down.
    brick._renderer->color = color;
    if (color.a == 0) {
        Hide(brick);
        emptyCellsList.emplace_back(&object);
        return;
    }
    // Walls return before the list of breakable bricks, so they do not count toward the bricks
    // left or the progress bar.
    if (engine::Color::SqrDistance(color, wallColor) < kWallTolerance) {
        // Special levels at Easy leave their walls out: nothing is drawn and nothing collides there.
        if (Ui().myLevelType == Set::Special && UIManager::levelDifficulty == Difficulty::Easy) {
            Hide(brick);
            return;
        }
        object.SetTag("Wall");
        brick._renderer->color = kWallGrey;
        if (wallSprite) brick._renderer->sprite = wallSprite;
        return;
    }
    object.SetTag("Cell");
    // A negative layer means the world names none, and the brick then stays on its template's
    // layer.
    if (brickLayer >= 0) object.SetLayer(brickLayer);
    colorCellsList.emplace_back(&object);
    if (engine::Slider* bar = Ui().totalCellsSlider.Get()) {
        // Raised with each breakable brick, so after the last one the bar is full and its maximum
        // is their total.
        bar->maxValue = static_cast<float>(colorCellsList.size());
        bar->value = bar->maxValue;
    }
}

void LevelGenerator::DrawStarDrops() {
    // Below two bricks the range is empty and the count is 0.
    const int half = static_cast<int>(colorCellsList.size()) / 2;
    // The draws are independent, so the same number can come up more than once. They stay within
    // the first half of the count: with 9 bricks, half is 4.
    for (int i = 0; i < kStarDrops; ++i) starsSpawnNumList.push_back(engine::Random::Range(0, half));
}

engine::Task LevelGenerator::SetParentAndFitToScreen() {
    co_await engine::BindLifetime(*this);
    if (!levelParent) throw std::logic_error("levelParent is not set");
    // For 50x50 this is 1250 + 25 = 1275, which is x = 25, y = 25; for 100x100 it is 5025, x = 50,
    // y = 25.
    const size_t reference = cellsList.size() / 2 + kReferenceOffset;
    // A grid of 50 bricks or fewer ends here: for 50 the index is 25 + 25 = 50, one past the last.
    if (reference >= cellsList.size()) {
        throw std::out_of_range("a grid of " + std::to_string(cellsList.size()) +
                                " bricks has no reference brick");
    }
    // The parent moves to the reference brick before the bricks are attached, so that the grid
    // hangs around its middle and SetToMiddle can place and scale it from there.
    levelParent->GetTransform().SetPosition(cellsList[reference]->GetTransform().Position());
    co_await engine::Delay(kBeforeParenting);
    engine::Transform& parent = levelParent->GetTransform();
    for (const engine::Ref<Cell>& brick : cellsList) brick->GetTransform().SetParent(&parent, true);
    co_await engine::Delay(kBeforePlacing);
    SetToMiddle();
}

void LevelGenerator::SetToMiddle() {
    const Set set = Ui().myLevelType;
    // With no set chosen the parent stays at the reference brick, no key is spawned and the
    // transparent bricks are not cleared.
    if (set == Set::none) return;
    if (set != Set::Classic && set != Set::Special && set != Set::Mine) {
        throw std::out_of_range("no level set " + std::to_string(static_cast<int>(set)));
    }
    const bool enlarged =
        UIManager::levelDifficulty == Difficulty::Medium || UIManager::levelDifficulty == Difficulty::Hard;
    // The scale makes up for the doubling: 50 bricks at scale 2 span as much as 100 at scale 1, so
    // the field keeps its size.
    levelParentScale = enlarged ? kEnlargedScale : kEasyScale;
    engine::Transform& parent = levelParent->GetTransform();
    parent.SetPosition(enlarged ? kEnlargedPlace : kEasyPlace);
    parent.SetLocalScale({levelParentScale, levelParentScale, levelParentScale});
    // The key hides in a transparent cell, so it goes in before those cells are cleared.
    if (set == Set::Classic && PowerupBehaviour::instance) PowerupBehaviour::instance->SpawnKey();
    ClearEmptyCells();
}

void LevelGenerator::ClearEmptyCells() {
    engine::Scene& scene = GetScene();
    for (const engine::Ref<engine::Object>& empty : emptyCellsList) {
        // An entry that already reads as null is passed over. cellsList is not trimmed here, so
        // its references to these bricks remain and later users must test them.
        if (empty) scene.Destroy(*empty);
    }
    emptyCellsList.clear();
}

}  // namespace _0_Quarrion::Scripts
