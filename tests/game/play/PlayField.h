#pragma once
// A small play field for the ball-play tests: the paddle with its controller, the ball holder with
// a waiting ball, the parked-ball holder, the in-game widgets of the page manager, the level's
// brick list, a physics world where balls do not hit balls and are solved on the grid as the game
// scene has them, and the shipped ball templates.

#include <gtest/gtest.h>

#include <vector>

#include "game/level/LevelGenerator.h"
#include "game/play/Ball.h"
#include "game/play/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/ScopedPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSupport.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts::play_tests {

inline constexpr int kBrickLayer = 8;  // named "Cell", as in the game scene
inline constexpr int kBallLayer = 9;
inline constexpr float kPaddleY = -50;
inline constexpr float kColX = 54;  // the inner edge of the right wall: the paddle's centre stops at 46
// The play camera shows 192 world units top to bottom: at 540x960, 5 pixels a unit.
inline constexpr float kViewHalfHeight = 96;

// The contact the physics world reports when a ball strikes `other`, its surface facing along `normal`.
engine::Collision2D Contact(engine::Object& other, engine::Vec2 normal);

class PlayField : public ::testing::Test {
public:
    PlayField();
    ~PlayField() override;

    // Input for the next frame, then the frame itself (1/60 s unless told).
    void Press(float x, double frame = 1.0 / 60.0);
    void Drag(float fromX, float toX, double frame = 1.0 / 60.0);
    void Lift(float x, double frame = 1.0 / 60.0);
    void Frames(int count, double frame = 1.0 / 60.0) { engine_.RunFrames(count, frame); }

    engine::Object& WaitingBall() const { return ballT_->GetTransform().GetChild(0)->GetObject(); }
    int BallsInPlay() const { return ballT_->GetTransform().ChildCount(); }
    float PaddleX() const { return paddle_->GetTransform().Position().x; }
    // A flying ball under the holder at `at`, as the pool hands them out.
    Ball& FlyingBall(engine::Vec3 at);
    // A breakable brick standing in the level's list.
    engine::Object& Brick(engine::Vec3 at);
    engine::Color IconColor(int index) const { return lifeIcons_[index]->color; }

    engine::testing::ScopedAssetRoot assets_;
    engine::ScopedPrefs prefs_;
    engine::ScopedLogCapture log_;
    LevelDifficulty difficulty_ = UIManager::levelDifficulty;
    engine::PhysicsWorld physics_;
    engine::InputSystem input_{false};
    engine::TweenSystem tweens_;
    engine::Engine engine_;

    UIManager* ui_ = nullptr;
    engine::Text* ballCount_ = nullptr;
    engine::Slider* ballsBar_ = nullptr;
    engine::Slider* bricksBar_ = nullptr;
    std::vector<engine::Image*> lifeIcons_;
    engine::Object* powerupPanel_ = nullptr;
    engine::Text* starsLabel_ = nullptr;
    engine::Object* failedPanel_ = nullptr;  // child 1 of the level-failed page
    LevelGenerator* level_ = nullptr;
    engine::Object* ballT_ = nullptr;
    engine::Object* inactive_ = nullptr;
    engine::Object* col_ = nullptr;
    engine::Object* paddle_ = nullptr;
    engine::Camera* camera_ = nullptr;
    engine::Object* banner_ = nullptr;
    PlayerController* player_ = nullptr;
};

}  // namespace _0_Quarrion::Scripts::play_tests
