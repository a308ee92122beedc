// LevelGenerator's level end: the win sequence with the star record, the diamonds and the unlock
// advance, the skip, the level-failed page and the revive paid for by a rewarded video.

#include <optional>
#include <stdexcept>

#include "game/level/LevelGenerator.h"
#include "game/level/OwnLevelSource.h"
#include "game/level/WinPayment.h"
#include "game/play/PlayerController.h"
#include "game/play/Timer.h"
#include "game/state/GameEnums.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "shell/AdManager.h"
#include "shell/SoundPool.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

using Set = LevelsType;
using Difficulty = LevelDifficulty;

constexpr std::chrono::milliseconds kBanner{1000};
constexpr std::chrono::milliseconds kBeforePage{1000};
constexpr std::chrono::milliseconds kBeforeChest{500};
constexpr std::chrono::milliseconds kAfterChest{1000};
constexpr int kChestKeys = 3;
constexpr int kPlayScene = 1;
constexpr engine::GameDuration kFirstTouchDelay = engine::GameSeconds(0.5);

// The level editor's test play: a picture tried out, no level of the set, so its win pays nothing.
bool PlayingATry() {
    const UIManager* ui = UIManager::instance;
    return ui && ui->myLevelType == Set::Mine && ui->selectedMineLevelNum == OwnLevelSource::kTrialLevel;
}

// The level being played with the stars caught so far, or nothing when the set or the difficulty
// is none (or no page manager is up). Values outside the enums throw.
std::optional<WonLevel> PlayedLevel() {
    const UIManager* ui = UIManager::instance;
    if (!ui || PlayingATry()) return std::nullopt;
    const Set set = ui->myLevelType;
    const Difficulty difficulty = UIManager::levelDifficulty;
    if (set == Set::none || difficulty == Difficulty::none) return std::nullopt;
    const int s = static_cast<int>(set);
    const int d = static_cast<int>(difficulty);
    if (s < 0 || s > 3 || d < 0 || d > 2) throw std::out_of_range("level end: no such set or difficulty");
    const int level = set == Set::Classic   ? ui->selectedClassicLevelNum
                      : set == Set::Special ? ui->selectedSpecialLevelNum
                                            : ui->selectedMineLevelNum;
    const int stars = PlayerController::Instance ? PlayerController::Instance->levelStarsCount : 0;
    return WonLevel{set, difficulty, level, stars};
}

void StopTimer() {
    if (Timer::instance) Timer::instance->startTimer = false;
}

}  // namespace

engine::Task LevelGenerator::ShowLevelComplete() {
    // Leaving the page reloads the scene and destroys this generator: the rest ends quietly.
    co_await engine::BindLifetime(*this);
    StopPlay();
    RecordWin();
    co_await engine::Delay(kBanner);
    const Set set = UIManager::instance ? UIManager::instance->myLevelType : Set::none;
    if (AdManager::Instance && (set == Set::Classic || set == Set::Special)) {
        AdManager::Instance->RunActions(AdManager::Actiontype::Lvl_Win, UIManager::totalLevelNumber);
    }
    co_await engine::Delay(kBeforePage);
    OpenLevelCompletePage();
    co_await engine::Delay(kBeforeChest);
    if (GameEnums::KeysCount() >= kChestKeys) {
        engine::Log::Error("Keycount>2");
        if (chestPanel) chestPanel->SetActive(true);
    }
    if (PlayerController* player = PlayerController::Instance.Get()) {
        player->DeactiveAllBalls();
        if (player->_cancellationTokenSource) player->_cancellationTokenSource->Cancel();
    }
    co_await engine::Delay(kAfterChest);
}

void LevelGenerator::StopPlay() {
    if (pauseButton) pauseButton->interactable = false;
    PlayerController* player = PlayerController::Instance.Get();
    if (player) player->gameOn = false;
    if (UIManager::instance) UIManager::instance->DisplayStarsInLC();
    if (player) {
        player->ClearPowerups();
        player->DeactiveAllBalls();
    }
    if (levelCompleteBanner) levelCompleteBanner->SetActive(true);
    if (SoundPool::instance) SoundPool::instance->PlayWinSound();
}

void LevelGenerator::OpenLevelCompletePage() {
    if (levelCompleteBanner) levelCompleteBanner->SetActive(false);
    UIManager* ui = UIManager::instance;
    if (ui && ui->totalStarsAndDiamondsObj) ui->totalStarsAndDiamondsObj->SetActive(true);
    engine::Log::Info("show level complete");
    // The win's diamonds, star record and unlock advance are paid as one, clearing the win stored as
    // waiting. The page's next and home buttons reload the scene and can cut the waits that follow,
    // so the unlock advance is written here with the other progress rather than after the chest wait.
    const bool paid = WinPayment::Settle();
    if (!paid && !PlayingATry()) GameEnums::AddDiamonds(WinPayment::kDiamonds);  // no set: diamonds only
    SoundPool::ChimeReward();
    if (ui) {
        ui->UpdateDiamondsCount();
        ui->UpdateStarsCount();
    }
    if (paddleCollider) paddleCollider->SetEnabled(false);
    StopTimer();
    if (ui) ui->EnablePage(PageSlot::LevelComplete);
}

void LevelGenerator::AssignStarsToLevel() {
    if (const auto played = PlayedLevel()) WinPayment::RaiseRecord(*played);
}

void LevelGenerator::IncrementLevelNumber() {
    if (const auto played = PlayedLevel())
        WinPayment::AdvanceUnlock(played->set, played->difficulty, played->level);
}

void LevelGenerator::RecordWin() {
    if (const auto played = PlayedLevel()) WinPayment::Record(*played);
}

void LevelGenerator::SkipLevel() {
    IncrementLevelNumber();
}

void LevelGenerator::ShowRetryLevel() {
    StopTimer();
    reviveClosed = true;
    for (auto& part : reviveOffer) {
        if (part) part->SetActive(false);
    }
    if (retryMessage) retryMessage->SetActive(true);
    UIManager* ui = UIManager::instance;
    if (!ui) return;
    ui->EnablePage(PageSlot::LevelFailed);
    engine::Object* page = ui->PageObject(PageSlot::LevelFailed);
    if (!page || page->GetTransform().ChildCount() < 2) return;
    engine::Transform& panel = *page->GetTransform().GetChild(1);
    engine::Tween::ScaleFrom(panel, {0, 0, panel.LocalScale().z}, 0.5f).SetEase(engine::Ease::OutBack);
}

void LevelGenerator::AddLife() {
    if (!AdManager::Instance || reviveClosed) return;
    // The video may end after the scene was reloaded: then there is nothing left to revive.
    engine::Ref<LevelGenerator> self(this);
    AdManager::Instance->ShowRewardVideoWithCallback([self](bool rewarded) {
        if (rewarded && self) self->ReviveSuccessEvent();
    });
}

void LevelGenerator::ReviveSuccessEvent() {
    PlayerController* player = PlayerController::Instance.Get();
    if (!player || reviveClosed) return;
    reviveUsed = true;
    reviveClosed = true;
    if (UIManager::instance) UIManager::instance->EnablePage(PageSlot::InGame);
    // A revive after game over finds no life to restore: it gives the last one back, so the player
    // goes on with one life exactly as after the offer.
    if (player->lifes < 1) player->lifes = 1;
    player->TintLifeIcon(player->lifes - 1, false);
    if (player->gameOn) return;
    player->CreateBall();
    if (engine::Engine* engine = GetScene().GetEngine()) {
        engine->Routines().Start(*this, FirstTouchAfter(kFirstTouchDelay));
    }
}

// Game time, so a paused game holds the launch back; owned by this generator, so a reload drops it.
engine::Routine LevelGenerator::FirstTouchAfter(engine::GameDuration wait) {
    co_await engine::WaitForSeconds{wait};
    FirstTouch();
}

void LevelGenerator::FirstTouch() {
    if (PlayerController* player = PlayerController::Instance.Get()) player->firstTouch = false;
}

void LevelGenerator::LC_NextBtnClicked() {
    if (engine::Engine* engine = GetScene().GetEngine()) engine->Scenes().LoadScene(kPlayScene);
}

}  // namespace _0_Quarrion::Scripts
