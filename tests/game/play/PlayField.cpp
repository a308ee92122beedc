/*
 * Builds the scene the ball-play tests run in and puts the process-wide state back afterwards. The
 * constructor wires widgets, level, camera, paddle and controller together but runs no frame, so a
 * test can still change settings such as the difficulty or the pool size before its first frame.
 * The touch helpers inject an event and then run a frame to have it read, while the ball and brick
 * helpers add objects straight to the scene.
 */
#include "game/play/PlayField.h"

#include <string>

#include "game/StandInPageManager.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace _0_Quarrion::Scripts::play_tests {
namespace {

engine::TemplateRef Shipped(const char* name) {
    return {engine::TemplateLibrary::Instance().Get(name)};
}

}  // namespace

// The systems are members declared ahead of the engine, so the engine is destroyed first, while
// they still exist.
PlayField::PlayField() {
    engine::Input::Reset();
    engine_.AddSystem(input_);
    engine_.AddSystem(physics_);
    engine_.AddSystem(tweens_);
    physics_.Layers().SetLayerName(kBrickLayer, "Cell");
    physics_.Layers().SetLayerCollision(kBallLayer, kBallLayer, false);
    physics_.SetGridCircles(true);  // as the game scene solves its balls
    engine::Scene& scene = engine_.GetScene();

    // Only ball play writes the page manager's widgets here.
    ui_ = &test::MakeStandInPageManager(scene, kPageSlotCount, PageSlot::InGame);
    // The title is created first so that the panel becomes the page's second child, index 1;
    // swapping the two lines would move it.
    engine::Transform& failedPage = ui_->PageObject(PageSlot::LevelFailed)->GetTransform();
    scene.CreateObject("Title", &failedPage);
    failedPanel_ = &scene.CreateObject("Panel", &failedPage);
    ballCount_ = &scene.CreateObject("BallCount").AddComponent<engine::Text>();
    ui_->ballCount = ballCount_;
    ballsBar_ = &scene.CreateObject("BallsBar").AddComponent<engine::Slider>();
    ui_->totalBallsSlider = ballsBar_;
    bricksBar_ = &scene.CreateObject("BricksBar").AddComponent<engine::Slider>();
    ui_->totalCellsSlider = bricksBar_;
    for (int i = 0; i < 3; ++i) {
        lifeIcons_.push_back(&scene.CreateObject("Life_" + std::to_string(i)).AddComponent<engine::Image>());
        ui_->lifeSprites.emplace_back(lifeIcons_.back());
    }
    powerupPanel_ = &scene.CreateObject("PowerupPanel");
    powerupPanel_->SetActive(false);
    ui_->powerupPanel = powerupPanel_;
    starsLabel_ = &scene.CreateObject("Stars").AddComponent<engine::Text>();
    ui_->startCountText = starsLabel_;

    engine::Object& levelObject = scene.CreateObject("Level");
    // Switched off before the component goes on: the level serves here as a holder for the brick
    // list and counts, and its static instance is set by hand below.
    levelObject.SetActive(false);
    level_ = &levelObject.AddComponent<LevelGenerator>();
    LevelGenerator::Instance = level_;

    // 960 pixels over 192 units is 5 pixels a unit, so the 540-pixel width shows 108 units and its
    // right edge is at 54, the same as kColX.
    engine::Screen::SetSize(540, 960);
    camera_ = &scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera_->orthographicSize = kViewHalfHeight;

    paddle_ = &scene.CreateObject("Paddle");
    paddle_->SetTag("Paddle");
    paddle_->GetTransform().SetPosition({0, kPaddleY, 0});
    paddle_->AddComponent<engine::BoxCollider2D>().SetSize({16, 2});
    paddle_->AddComponent<engine::Rigidbody2D>().SetBodyType(engine::BodyType::Kinematic);
    // The holder hangs under the paddle, so a ball waiting in it rides along when the paddle
    // moves.
    ballT_ = &scene.CreateObject("Balls", &paddle_->GetTransform());
    ballT_->SetTag("BallTransform");
    inactive_ = &scene.CreateObject("ParkedBalls");
    col_ = &scene.CreateObject("Col");
    col_->GetTransform().SetPosition({kColX, 0, 0});
    banner_ = &scene.CreateObject("LevelFailedBanner");
    banner_->SetActive(false);

    player_ = &paddle_->AddComponent<PlayerController>();
    player_->ball = Shipped("Ball");
    player_->smallBall = Shipped("SmallBall");
    player_->ballT = ballT_;
    player_->inactiveBallsT = inactive_;
    player_->col = col_;
    player_->_UIManager = ui_;
    player_->levelFailedBanner = banner_;
    player_->maxBallsCount = 3;
    // Without this flag the controller ignores touches; a test that wants the level not ready
    // clears it.
    player_->_startGame = true;

    // The first life's ball is part of the scene: on the paddle, not flying yet.
    engine::Object& waiting =
        player_->ball->Instantiate(scene, {0, kPaddleY + 5, 0}, 0, &ballT_->GetTransform());
    // Both the ball's behaviour and its collider are off: together they mark a ball as waiting.
    waiting.GetComponent<Ball>()->SetEnabled(false);
    waiting.GetComponent<engine::CircleCollider2D>()->SetEnabled(false);
}

// Input, the manager instance, the difficulty and the screen size are static and would leak into
// the next test. The difficulty returned is the one saved when the members were initialised,
// before a test could change it.
PlayField::~PlayField() {
    engine_.RemoveSystem(tweens_);
    engine_.RemoveSystem(physics_);
    engine_.RemoveSystem(input_);
    engine::Input::Reset();
    UIManager::instance = nullptr;
    UIManager::levelDifficulty = difficulty_;
    engine::Screen::SetSize(540, 960);
}

void PlayField::Press(float x, double frame) {
    engine::Input::InjectTouchDown(0, {x, 100});
    engine_.RunFrames(1, frame);
}

// Down and move go in separate frames, so the move has an earlier position to be measured from.
// The finger stays down afterwards; call Lift to end the touch.
void PlayField::Drag(float fromX, float toX, double frame) {
    engine::Input::InjectTouchDown(0, {fromX, 100});
    engine_.RunFrames(1, frame);
    engine::Input::InjectTouchMove(0, {toX, 100});
    engine_.RunFrames(1, frame);
}

void PlayField::Lift(float x, double frame) {
    engine::Input::InjectTouchUp(0, {x, 100});
    engine_.RunFrames(1, frame);
}

// The contact point is the world origin wherever the other object stands, so tests should rely on
// the object and the normal, not on the place.
engine::Collision2D Contact(engine::Object& other, engine::Vec2 normal) {
    engine::Collision2D collision;
    collision.object = &other;
    collision.collider = other.GetComponent<engine::Collider2D>();
    collision.contacts[0] = {{0, 0}, normal};
    collision.contactCount = 1;
    return collision;
}

// Made from the template, not taken from the controller's pool, so the pool's queue is unchanged.
Ball& PlayField::FlyingBall(engine::Vec3 at) {
    engine::Object& flying = player_->ball->Instantiate(engine_.GetScene(), at, 0, &ballT_->GetTransform());
    return *flying.GetComponent<Ball>();
}

// Adds to the standing list but leaves the destroyed count alone; a test that needs bricks already
// broken sets that count itself.
engine::Object& PlayField::Brick(engine::Vec3 at) {
    engine::Object& brick = engine_.GetScene().CreateObject("Brick");
    brick.SetTag("Cell");
    brick.SetLayer(kBrickLayer);
    brick.GetTransform().SetPosition(at);
    brick.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 0.8f});
    level_->colorCellsList.emplace_back(&brick);
    return brick;
}

}  // namespace _0_Quarrion::Scripts::play_tests
