/*
 * Builds a small scene by hand around the level generator and plays one picture in it. The
 * constructor wires pages, ball, paddle and brick templates into the generator while its object is
 * switched off. StartLevel() then writes the picture to a temporary folder, installs that folder
 * as the level list and switches the object on; the test runs frames and looks bricks up with
 * BrickAt(). The page manager, the camera, the difficulty and the level list are reached through
 * statics, which the destructor puts back.
 */
#include "game/level/LevelScene.h"

#include <SDL.h>

#include <cmath>

#include "game/StandInPageManager.h"
#include "game/level/LevelPictures.h"
#include "game/play/CameraOrtho.h"
#include "platform/core/Template.h"
#include "platform/render/PngFile.h"
#include "platform/render/SpriteAtlas.h"

namespace _0_Quarrion::Scripts::level_tests {
namespace {

constexpr int kBrickSkins = 4;

// Rounds to the nearest step, so 0.5 gives 127.5 and then 128. The channel must lie in 0 to 1,
// since a larger value would wrap in the cast.
uint8_t Byte(float channel) {
    return static_cast<uint8_t>(std::lround(channel * 255.0f));
}

}  // namespace

engine::Picture Filled(engine::Color color, int size) {
    engine::Picture picture(size, size);
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) picture.SetPixel(x, y, color);
    }
    return picture;
}

void WritePicture(const engine::Picture& picture, const std::filesystem::path& file) {
    const int w = picture.Width();
    const int h = picture.Height();
    // This format means the bytes R, G, B, A in memory order on either endianness, which the four
    // writes below rely on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int row = 0; row < h; ++row) {
        // The pitch is the row length in bytes and may exceed w * 4, so rows are stepped by it.
        auto* line = static_cast<uint8_t*>(surface->pixels) + row * surface->pitch;
        for (int x = 0; x < w; ++x) {
            const engine::Color c = picture.GetPixel(x, h - 1 - row);  // PNG rows run top-down
            uint8_t* px = line + x * 4;
            px[0] = Byte(c.r);
            px[1] = Byte(c.g);
            px[2] = Byte(c.b);
            px[3] = Byte(c.a);
        }
    }
    std::string error;
    // A failed write is reported without leaving the function, so the surface is still freed.
    EXPECT_TRUE(engine::WritePng(surface, file, error)) << error;
    SDL_FreeSurface(surface);
}

LevelScene::LevelScene() {
    engine_.AddSystem(physics_);
    physics_.Layers().SetLayerName(kBrickLayer, "Cell");
    engine::Scene& scene = engine_.GetScene();

    // Only the level builder drives the pages here: the menu and the level pages, up to the level-failed
    // page.
    ui_ = &test::MakeStandInPageManager(scene, SlotNumber(PageSlot::LevelFailed) + 1);
    inGamePage_ = ui_->PageObject(PageSlot::InGame);
    totals_ = &scene.CreateObject("TotalStarsAndDiamonds");
    ui_->totalStarsAndDiamondsObj = totals_;
    bricksBar_ = &scene.CreateObject("BricksBar").AddComponent<engine::Slider>();
    ui_->totalCellsSlider = bricksBar_;

    levelParent_ = &scene.CreateObject("Level");
    // The parent stands off the origin, so a place measured from it and a world position differ by
    // (3, -7).
    levelParent_->GetTransform().SetPosition({3, -7, 0});
    ball_ = &scene.CreateObject("Ball");
    ball_->GetTransform().SetLocalScale({2, 2, 1});  // the Easy ball's authored scale
    ball_->SetActive(false);
    paddle_ = &scene.CreateObject("Paddle");
    auto& paddleCollider = paddle_->AddComponent<engine::BoxCollider2D>();
    paddle_->SetActive(false);

    // The wall builder stays off as well; the level start only switches its backdrop on.
    engine::Object& walls = scene.CreateObject("Walls");
    walls.SetActive(false);
    CameraOrtho::instance = &walls.AddComponent<CameraOrtho>();
    backdrop_ = &scene.CreateObject("Backdrop");
    CameraOrtho::instance->tintBg = &backdrop_->AddComponent<engine::SpriteRenderer>();
    backdrop_->SetActive(false);

    levelObject_ = &scene.CreateObject("LevelGenerator");
    // Switched off before the generator is added, so that it cannot start until the fields below
    // are filled in and StartLevel() switches it on.
    levelObject_->SetActive(false);
    generator_ = &levelObject_->AddComponent<LevelGenerator>();
    for (int i = 0; i < kBrickSkins; ++i) {
        generator_->cellsPrefab.push_back(
            {engine::TemplateLibrary::Instance().Get("Cell_" + std::to_string(i))});
    }
    generator_->levelParent = levelParent_;
    generator_->ball = ball_;
    generator_->paddleCollider = &paddleCollider;
    generator_->cellSpace = 1;
    generator_->wallColor = kWall;
    generator_->wallSprite = engine::SpriteAtlas::Get("wall");
}

LevelScene::~LevelScene() {
    // The statics outlive this scene; left alone, they would point the next test at destroyed
    // objects or hand it this test's difficulty and pictures.
    engine_.RemoveSystem(physics_);
    UIManager::instance = nullptr;
    CameraOrtho::instance = nullptr;
    UIManager::levelDifficulty = Difficulty::Easy;
    LevelPictures::Reset();
}

LevelGenerator& LevelScene::StartLevel(Set set, Difficulty difficulty, const engine::Picture& picture) {
    // Both sets get the picture because a level folder must hold both, and the test may play
    // either.
    WritePicture(picture, folder_ / "classic" / "01.png");
    WritePicture(picture, folder_ / "special" / "01.png");
    LevelPictures::Install(LevelPictures::FromFolder(folder_.Path()));
    ui_->myLevelType = set;
    UIManager::levelDifficulty = difficulty;
    ui_->_levelNumberToLoad = 1;
    // Comes last: the generator needs the installed list, the set, the difficulty and the level
    // number once it starts.
    levelObject_->SetActive(true);
    return *generator_;
}

void LevelScene::RunUntil(const std::function<bool()>& done, int maxFrames) {
    // The condition is asked before each frame, so one that already holds runs no frames. Running
    // out of frames records a failure but returns to the caller, whose later checks still run.
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return;
        engine_.RunFrames(1, 0.00025);
    }
    ADD_FAILURE() << "the awaited construction step did not come within " << maxFrames << " frames";
}

Cell& LevelScene::BrickAt(int x, int y) const {
    // Bricks are stored one x after another with `column` entries each: with a column of 50, (2,
    // 3) is entry 103. An index past the end throws, but a y of `column` or more lands on a brick
    // of a later x.
    return *generator_->cellsList.at(static_cast<size_t>(x * generator_->column + y));
}

}  // namespace _0_Quarrion::Scripts::level_tests
