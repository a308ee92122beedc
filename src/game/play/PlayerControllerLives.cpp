// PlayerController's lives: the check after a ball reached the bottom wall, the three ways a lost
// life ends, and the scene-level operations around them.

#include "game/level/LevelGenerator.h"
#include "game/play/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/SoundPool.h"
#include "shell/Vibration.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

constexpr int kPlayScene = 1;
constexpr std::chrono::milliseconds kGameOverBanner{2000};
constexpr int kLifeLostBuzzMs = 50;
constexpr int kShortBuzzMs = 25;

// Setting the volume to zero quiets the loop without stopping the source; an empty reference is
// skipped.
void Silence(const engine::Ref<engine::AudioSource>& rattle) {
    if (rattle) rattle->volume = 0;
}

}  // namespace

// gameOn must go false before CheckLifes: LoseOneOfSeveral reads it to tell an emptied field from
// a bomb. It also makes a repeated check harmless, since one emptied holder then costs one life.
void PlayerController::CheckBalls() {
    if (ballT && ballT->GetTransform().ChildCount() == 0 && gameOn) {
        gameOn = false;
        CheckLifes();
    }
}

// Also the direct effect of a caught Bomb, so gameOn may still be true here. With 3 lives the
// first branch runs; with 1 life it is the offer while addLife is set and game over afterwards.
void PlayerController::CheckLifes() {
    if (lifes >= 2) {
        LoseOneOfSeveral();
    } else if (lifes == 1 && addLife) {
        OfferExtraLife();
    } else if (lifes == 1) {
        GameOver();
    } else {
        // No life left (a bomb caught after game over): only the buzz.
        Vibration::Vibrate(kShortBuzzMs);
    }
}

void PlayerController::ReduceLife() {
    CheckLifes();
}

void PlayerController::LoseOneOfSeveral() {
    Vibration::Vibrate(kLifeLostBuzzMs);
    // The tint comes before the decrement because lifes - 1 is the last lit icon: with 3 lives,
    // icon 2 goes grey and lifes becomes 2.
    TintLifeIcon(lifes - 1, true);
    firstTouch = false;
    lifes -= 1;
    if (gameOn) return;  // the bomb punishment while balls fly costs the life alone
    if (_UIManager && _UIManager->powerupPanel) _UIManager->powerupPanel->SetActive(false);
    CreateBall();
    ClearPowerups();
}

// Leaves lifes at 1 although its icon is dimmed. Clearing addLife at the end sends the next loss
// at one life to GameOver.
void PlayerController::OfferExtraLife() {
    Vibration::Vibrate(kShortBuzzMs);
    if (SoundPool::instance) SoundPool::instance->PlayLoseSound();
    ClearPowerups();
    TintLifeIcon(lifes - 1, true);
    // A scene without the level-failed page still closes the offer, so it is made only once.
    UIManager* ui = _UIManager.Get();
    if (ui && ui->HasPage(PageSlot::LevelFailed)) {
        ui->EnablePage(PageSlot::LevelFailed);
        engine::Object* page = ui->PageObject(PageSlot::LevelFailed);
        // The animated panel is the page's second child, so the page needs at least two children.
        if (page && page->GetTransform().ChildCount() > 1) {
            engine::Transform& panel = *page->GetTransform().GetChild(1);
            engine::Tween::ScaleFrom(panel, {0, 0, panel.LocalScale().z}, 0.5f)
                .SetEase(engine::Ease::OutBack);
        }
    }
    addLife = false;
}

engine::Task PlayerController::GameOver() {
    co_await engine::BindLifetime(*this);
    Vibration::Vibrate(kShortBuzzMs);
    gameOn = false;
    // The level is over, as at a win: a pause taken under the banner would freeze the retry page.
    if (LevelGenerator* level = LevelGenerator::Instance.Get(); level && level->pauseButton) {
        level->pauseButton->interactable = false;
    }
    TintLifeIcon(lifes - 1, true);
    lifes -= 1;
    engine::Log::Info("GameOver");
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    engine::Ref<engine::Object> banner = levelFailedBanner;
    if (banner) banner->SetActive(true);
    if (SoundPool::instance) SoundPool::instance->PlayLoseSound();
    co_await engine::Delay(kGameOverBanner);
    if (banner) banner->SetActive(false);
    if (LevelGenerator::Instance) LevelGenerator::Instance->ShowRetryLevel();
}

// The sounds are silenced first so that a missing ball holder does not skip them.
void PlayerController::DeactiveAllBalls() {
    if (SoundPool* sounds = SoundPool::instance.Get()) {
        Silence(sounds->ballsound_slow);
        Silence(sounds->ballsound_medium);
        Silence(sounds->ballsound_fast);
    }
    if (!ballT) return;
    for (engine::Transform* flying : ballT->GetTransform().Children()) flying->GetObject().SetActive(false);
}

void PlayerController::ReloadScene() {
    if (engine::Engine* running = engine::Engine::Current()) running->Scenes().LoadScene(kPlayScene);
}

// Loads or stops no scene itself: it cancels the source behind EffectsToken, as GameOver does, so
// waiting paddle reverts never run.
void PlayerController::StopLoadScene() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
}

// An index without an icon is ignored, so a life gained beyond the row still counts but shows
// nothing. White leaves the sprite in its own colours.
void PlayerController::TintLifeIcon(int index, bool lost) {
    if (!_UIManager || index < 0 || index >= static_cast<int>(_UIManager->lifeSprites.size())) return;
    engine::Image* icon = _UIManager->lifeSprites[index].Get();
    if (!icon) return;
    icon->color = lost ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 1, 1, 1};
}

}  // namespace _0_Quarrion::Scripts
