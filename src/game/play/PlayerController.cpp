/*
 * Runs the paddle and the stock of balls during play. Start builds the pool and then applies the
 * skins, which need the pooled balls to exist. Update reads the first finger: lifting it launches
 * the waiting ball, moving it drags the paddle. Balls in play are the children of ballT, and their
 * number feeds the UI, the hit sound and each ball's own rules; spare ones wait switched off under
 * inactiveBallsT. PlacePoolBall brings a ball from queuedBalls into play, and ParkBall, called by
 * Ball, takes one out again.
 */
#include "game/play/PlayerController.h"

#include <algorithm>
#include <string>

#include "game/play/Ball.h"
#include "game/play/Timer.h"
#include "game/state/GameEnums.h"
#include "game/state/SkinChoice.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

// A missing target, a target without a renderer or an item past the end of `skins` leaves the
// sprite as it was.
void Wear(engine::Object* target, const std::vector<engine::Sprite>& skins, int item) {
    auto* renderer = target ? target->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (renderer && item < static_cast<int>(skins.size()))
        renderer->sprite = skins[static_cast<size_t>(item)];
}

// A waiting ball rides the paddle without flying or touching anything.
void HoldStill(engine::Object& waiting, bool hold) {
    // With Ball left on, its FixedUpdate would take the motionless ball for a stalled one and
    // relaunch or park it.
    if (auto* flight = waiting.GetComponent<Ball>()) flight->SetEnabled(!hold);
    if (auto* shape = waiting.GetComponent<engine::CircleCollider2D>()) shape->SetEnabled(!hold);
}

}  // namespace

void PlayerController::Describe(engine::ComponentDescriptor<PlayerController>& d) {
    d.Field("ball", &PlayerController::ball)
        .Field("bomb", &PlayerController::bomb)
        .Field("smallBall", &PlayerController::smallBall)
        .Field("ballT", &PlayerController::ballT)
        .Field("powerupsT", &PlayerController::powerupsT)
        .Field("paddleSpeed", &PlayerController::paddleSpeed)
        .Field("bottomCollider", &PlayerController::bottomCollider)
        .Field("col", &PlayerController::col)
        .Field("maxBallsCount", &PlayerController::maxBallsCount)
        .Field("inactiveBallsT", &PlayerController::inactiveBallsT)
        .Field("_UIManager", &PlayerController::_UIManager)
        .Field("ang", &PlayerController::ang)
        .Field("paddleSprites", &PlayerController::paddleSprites)
        .Field("ballSprites", &PlayerController::ballSprites)
        .Field("levelFailedBanner", &PlayerController::levelFailedBanner)
        .Field("minPaddleScale", &PlayerController::minPaddleScale)
        .Method("CreateBall", &PlayerController::CreateBall)
        .Method("CheckBalls", &PlayerController::CheckBalls)
        .Method("CheckLifes", &PlayerController::CheckLifes)
        .Method("ReduceLife", &PlayerController::ReduceLife)
        .Method("DeactiveAllBalls", &PlayerController::DeactiveAllBalls)
        .Method("ReloadScene", &PlayerController::ReloadScene)
        .Method("StopLoadScene", &PlayerController::StopLoadScene)
        .Method("BallMultiplier", &PlayerController::BallMultiplier)
        .Method("SpawnBalls", &PlayerController::SpawnBalls)
        .Method("ScalePaddle", &PlayerController::ScalePaddle)
        .Method("ShrinkPaddle", &PlayerController::ShrinkPaddle)
        .Method("ChangeColliderTag", &PlayerController::ChangeColliderTag)
        .Method("DeletePixel", &PlayerController::DeletePixel)
        .Method("SpawnBomb", &PlayerController::SpawnBomb);
}

void PlayerController::Start() {
    BuildPool();
    ApplySkins();
    ShowStars();
    _paddleScaleX = GetTransform().LocalScale().x;
    _cancellationTokenSource = std::make_unique<engine::CancellationSource>();
}

void PlayerController::Update() {
    if (engine::Input::TouchCount() > 0 && _startGame) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        // A finger that went down on a button or panel is the UI's: Pause and Resume never launch.
        const engine::EventSystem* ui = engine::EventSystem::Current();
        if (!ui || !ui->TouchBeganOnUi(touch.fingerId)) {
            // A successful launch sets firstTouch, so later lifts of the finger only end a drag.
            if (touch.phase == engine::TouchPhase::Ended && !firstTouch) Launch();
            // Dragging works before the launch too: the holder is then a child of the paddle, so
            // the waiting ball is carried along to where the player wants it.
            if (touch.phase == engine::TouchPhase::Moved) MovePaddle(touch.deltaPosition.x);
        }
    }
    ShowBallCount();
}

void PlayerController::Launch() {
    // With no ball waiting, firstTouch stays false and the next lifted finger tries again.
    if (!ballT || ballT->GetTransform().ChildCount() == 0) return;
    HoldStill(ballT->GetTransform().GetChild(0)->GetObject(), false);
    if (_UIManager && _UIManager->powerupPanel) _UIManager->powerupPanel->SetActive(true);
    if (Timer::instance) Timer::instance->startTimer = true;
    firstTouch = true;
    gameOn = true;
}

// The paddle stays under the finger: the finger's movement in world units, whatever the window's
// size or the frame rate, times the authored gain.
void PlayerController::MovePaddle(float deltaPixels) {
    const engine::Camera* view = engine::Camera::Main();
    if (!view) return;
    engine::Transform& paddle = GetTransform();
    engine::Vec3 at = paddle.Position();
    // A drag of 50 pixels at 10 pixels per unit with a gain of 1 moves the paddle 5 units.
    at.x += deltaPixels / view->PixelsPerUnit() * paddleSpeed;
    if (col) {
        // `col` marks the inner edge of the right wall; the paddle's edges, at whatever width it
        // has now, stop there on both sides.
        const float r = col->GetTransform().Position().x - PaddleHalfWidth();
        // With the marker at x 45 and a half width of 8, the paddle's centre stays between -37 and
        // 37. Using -r for the left side relies on a field centred on x = 0.
        if (at.x < -r) {
            at.x = -r;
        } else if (at.x > r) {
            at.x = r;
        }
    }
    paddle.SetPosition(at);
}

// Without a box collider the result is 0, and MovePaddle then lets the paddle's centre go as far
// as the marker itself.
float PlayerController::PaddleHalfWidth() const {
    auto* box = GetObject().GetComponent<engine::BoxCollider2D>();
    return box ? box->Bounds().Extents().x : 0;
}

void PlayerController::ShowBallCount() {
    // A ball still waiting on the paddle counts as well. Ball::PlayHitSound reads this number, so
    // it is refreshed even when there is no UI to show it.
    totalBallsCount = ballT ? ballT->GetTransform().ChildCount() : 0;
    if (!_UIManager) return;
    if (_UIManager->ballCount)
        _UIManager->ballCount->text = "Ball Count :" + std::to_string(totalBallsCount) + "/1000";
    if (_UIManager->totalBallsSlider)
        _UIManager->totalBallsSlider->value = static_cast<float>(totalBallsCount);
}

// Clearing drops only the references, so the copies of an earlier pool must be destroyed first, as
// MatchPoolToLevel does. Without a template the loop never runs and the queue stays empty.
void PlayerController::BuildPool() {
    queuedBalls.clear();
    pooledTemplate_ = BallTemplate();
    for (int i = 0; i < maxBallsCount && pooledTemplate_; ++i) {
        engine::Object& copy = pooledTemplate_->Instantiate(GetScene(), {0, 0, 0}, 0);
        copy.SetName("Ball_" + std::to_string(i));
        copy.GetTransform().SetParent(inactiveBallsT ? &inactiveBallsT->GetTransform() : nullptr);
        copy.SetActive(false);
        queuedBalls.push_back(&copy);
    }
}

// Compares the template the pool was built from with the one the current difficulty asks for.
// Going from Easy to another difficulty swaps the pool if `ball` and `smallBall` differ; a move
// between two other difficulties keeps it and saves making maxBallsCount copies again.
void PlayerController::MatchPoolToLevel() {
    if (BallTemplate().value == pooledTemplate_.value) return;
    for (const engine::Ref<engine::Object>& pooled : queuedBalls) {
        if (pooled) GetScene().Destroy(*pooled);
    }
    BuildPool();
}

// Only Easy takes `ball`; every other value, LevelDifficulty::none included, takes `smallBall`.
engine::TemplateRef PlayerController::BallTemplate() const {
    return UIManager::levelDifficulty == LevelDifficulty::Easy ? ball : smallBall;
}

void PlayerController::ApplySkins() {
    // A paddle without a catalogue keeps its authored look.
    if (!paddleSprites.empty()) {
        Wear(&GetObject(), paddleSprites,
             SkinChoice("SelectedPaddle", static_cast<int>(paddleSprites.size())));
    }
    if (ballSprites.empty()) return;
    const int ballSkin = SkinChoice("SelectedBall", static_cast<int>(ballSprites.size()));
    for (const engine::Ref<engine::Object>& pooled : queuedBalls) Wear(pooled.Get(), ballSprites, ballSkin);
    if (ballT) {
        // A waiting ball made by CreateBall is a copy of its own outside the queue, so the
        // holder's children are dressed too.
        for (engine::Transform* waiting : ballT->GetTransform().Children()) {
            Wear(&waiting->GetObject(), ballSprites, ballSkin);
        }
    }
}

void PlayerController::ShowStars() const {
    if (_UIManager) _UIManager->UpdateInGameStarCount(GameEnums::StarsCount());
}

// Ball::FireBall detaches the holder from the paddle, so a new waiting ball has to attach it
// again. The ball is a fresh copy, not one from the pool, and stays held until Launch frees it.
void PlayerController::CreateBall() {
    const engine::TemplateRef waitingBall = BallTemplate();
    // Checked before the holder is touched, so a call that cannot make a ball changes nothing.
    if (!ballT || !waitingBall) return;
    // Back on the paddle at its centre, so a widening later leaves the waiting ball where it is.
    ballT->GetTransform().SetParent(&GetTransform());
    ballT->GetTransform().SetLocalPosition({});
    KeepBallHolderUnscaled();
    engine::Object& copy =
        waitingBall->Instantiate(GetScene(), GetTransform().Position() + engine::Vec3{0, 5, 0}, 0);
    // Held before it is switched on, so the ball does not become active with its flight and
    // collider enabled.
    HoldStill(copy, true);
    copy.GetTransform().SetParent(&ballT->GetTransform());
    copy.SetActive(true);
}

engine::Object* PlayerController::PlacePoolBall(engine::Vec3 position, float angle) {
    // A ball handed out goes to the back of the queue at once: from A, B, C the first call returns
    // A and leaves B, C, A. When A reaches the front again it is moved to the new position even if
    // it still flies. Null comes back only when no live ball is left in the queue.
    while (!queuedBalls.empty()) {
        engine::Ref<engine::Object> next = queuedBalls.front();
        queuedBalls.pop_front();
        if (!next) continue;  // a destroyed ball leaves the ring for good
        next->SetActive(true);
        next->GetTransform().SetPosition(position);
        next->GetTransform().SetRotation(angle);
        if (ballT) next->GetTransform().SetParent(&ballT->GetTransform());
        queuedBalls.push_back(next);
        return next.Get();
    }
    return nullptr;
}

// Leaving ballT is what takes the ball out of the count: the holder's ChildCount becomes
// totalBallsCount, and Ball uses it to tell a lone ball from one among others.
void PlayerController::ParkBall(engine::Object& lostBall) {
    lostBall.SetActive(false);
    queuedBalls.push_back(&lostBall);
    lostBall.GetTransform().SetParent(inactiveBallsT ? &inactiveBallsT->GetTransform() : nullptr);
}

}  // namespace _0_Quarrion::Scripts
