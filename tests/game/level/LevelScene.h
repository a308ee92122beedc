#pragma once
// A small play scene for the level builder tests: the page manager with its pages and bricks bar,
// the grid parent, the first ball, the paddle, a physics world the bricks join, the shipped brick
// templates, and level pictures written into a folder laid out like a player's own levels.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "game/level/Cell.h"
#include "game/level/LevelGenerator.h"
#include "platform/core/Engine.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/ScopedPrefs.h"
#include "platform/prefs/TempFolder.h"
#include "platform/render/Picture.h"
#include "platform/render/RenderSupport.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Slider.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts::level_tests {

using Set = _0_Quarrion::Scripts::LevelsType;
using Difficulty = _0_Quarrion::Scripts::LevelDifficulty;

inline constexpr int kBrickLayer = 8;              // the layer the game scene names "Cell"
inline constexpr engine::Color kWall{1, 0, 1, 1};  // the wall colour the shipped levels use
inline constexpr engine::Color kRed{1, 0, 0, 1};
inline constexpr engine::Color kClear{0, 0, 0, 0};

// A level picture of one colour, 50x50 unless told otherwise.
engine::Picture Filled(engine::Color color, int size = 50);

// Writes `picture` as a PNG file, creating its folder.
void WritePicture(const engine::Picture& picture, const std::filesystem::path& file);

// Everything is public so that table cases can spoil or inspect the scene from outside a test body.
class LevelScene : public ::testing::Test {
public:
    LevelScene();
    ~LevelScene() override;

    // Makes `picture` level 1 of both sets of a player's folder and plays it: the current-level
    // fields are set and the level object is switched on; the generator starts at the next frame.
    LevelGenerator& StartLevel(Set set, Difficulty difficulty, const engine::Picture& picture);
    // Runs frames until the three construction passes and the clean-up are over.
    void RunUntilBuilt() { engine_.RunFrames(10); }
    // Runs short frames (0.25 ms of real time each) until `done` holds; fails after `maxFrames`.
    void RunUntil(const std::function<bool()>& done, int maxFrames = 400);

    // The brick made from pixel (x, y) of the (possibly doubled) picture.
    Cell& BrickAt(int x, int y) const;
    engine::Vec3 Position(const Cell& brick) const { return brick.GetTransform().Position(); }
    bool ErrorLogged() const { return !log_.Sink().Texts(engine::LogLevel::Error).empty(); }

    engine::testing::ScopedAssetRoot assets_;
    engine::ScopedPrefs prefs_;
    engine::ScopedLogCapture log_;
    engine::testing::TempFolder folder_;
    engine::PhysicsWorld physics_;
    engine::Engine engine_;

    UIManager* ui_ = nullptr;
    engine::Slider* bricksBar_ = nullptr;
    engine::Object* inGamePage_ = nullptr;
    engine::Object* totals_ = nullptr;
    engine::Object* levelParent_ = nullptr;
    engine::Object* ball_ = nullptr;
    engine::Object* paddle_ = nullptr;
    engine::Object* backdrop_ = nullptr;
    engine::Object* levelObject_ = nullptr;
    LevelGenerator* generator_ = nullptr;
};

}  // namespace _0_Quarrion::Scripts::level_tests
