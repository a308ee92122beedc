/*
 * Takes a level button from its look in the list to the start of play. Start reads the level's
 * stored stars and turns that many images gold; LockButtons, UnlockButtons and MarkAsNewest set
 * its face. A press on an open level runs OnClick, which checks the level's picture, writes the
 * choice into UIManager and hands over to it. The set and difficulty are shared state, read from
 * UIManager at each use.
 */
#include "ui/LevelButton.h"

#include "game/level/LevelGenerator.h"
#include "game/level/LevelPictures.h"
#include "game/state/StarRecords.h"
#include "game/state/StoredCounter.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Picture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/AdManager.h"
#include "shell/ScaleAnimation.h"
#include "shell/SoundPool.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

void ShowStars(const std::vector<engine::Ref<engine::Image>>& stars, bool shown) {
    for (const auto& star : stars) {
        if (star) star->GetObject().SetActive(shown);
    }
}

}  // namespace

void LevelButton::Describe(engine::ComponentDescriptor<LevelButton>& d) {
    d.Field("levelNumber", &LevelButton::levelNumber)
        .Field("starsArray", &LevelButton::starsArray)
        .Field("goldStarSprite", &LevelButton::goldStarSprite)
        .Field("levelNumText", &LevelButton::levelNumText)
        .Field("lvlImg", &LevelButton::lvlImg)
        .Field("lvlUnlocked", &LevelButton::lvlUnlocked)
        .Field("lvlLocked", &LevelButton::lvlLocked)
        .Field("playLvl", &LevelButton::playLvl)
        .Field("lockedToast", &LevelButton::lockedToast)
        .Method("OnClick", &LevelButton::OnClick);
}

void LevelButton::Awake() {
    if (auto* button = GetObject().GetComponent<engine::Button>()) {
        engine::Ref<LevelButton> self(this);
        // LockButtons turns interactable off, and a press then comes here instead of to OnClick.
        // The listener is held by the button, so it keeps a Ref and checks that this component
        // still lives.
        button->AddRefusedListener([self] {
            if (self) self->Refused();
        });
    }
}

void LevelButton::Refused() {
    SoundPool::Click();
    if (AdManager* shell = AdManager::Instance.Get(); shell && !lockedToast.empty())
        shell->ShowToast(lockedToast);
}

void LevelButton::Start() {
    // Creates the flag as 0, which makes OnClick open the help; a value already stored is left
    // alone.
    if (!engine::Prefs::Active().HasKey("FirstTime")) engine::Prefs::Active().SetInt("FirstTime", 0);
    AssignStarsToLevel();
}

void LevelButton::AssignStarsToLevel() {
    UIManager* ui = UIManager::instance;
    // The record's key is built from set and difficulty, so with either at none there is no record
    // to look up and the stars keep their sprites.
    if (!ui || ui->myLevelType == LevelsType::none || UIManager::levelDifficulty == LevelDifficulty::none) {
        return;
    }
    EnableStars(ReadCounter(StarRecordKey(ui->myLevelType, UIManager::levelDifficulty, levelNumber), 0,
                            CounterRange::StarRecord));
}

void LevelButton::EnableStars(int count) {
    // Stops at whichever is smaller: a count of 2 turns the first two of three stars gold, a count
    // of 5 all three. Stars past the count are not reset.
    for (int i = 0; i < count && i < static_cast<int>(starsArray.size()); ++i) {
        if (auto* star = starsArray[static_cast<size_t>(i)].Get()) star->sprite = goldStarSprite;
    }
}

// A player's own picture may be missing or broken: say so and stay on the list.
bool LevelButton::PictureIsPlayable() const {
    UIManager* ui = UIManager::instance;
    if (ui->myLevelType == LevelsType::none) return true;
    const auto& files = LevelPictures::Active().Files(ui->myLevelType);
    // Levels count from 1 and files from 0, so level 3 uses files[2]. A number outside the list
    // has no picture to check and passes.
    if (levelNumber < 1 || levelNumber > static_cast<int>(files.size())) return true;
    const std::string& file = files[static_cast<size_t>(levelNumber - 1)];
    try {
        // A PictureError from loading or from the check ends in the catch below, which turns the
        // press down with a log line and a toast.
        const engine::Picture picture = LevelPictures::Load(file);
        // The wall colour is the level builder's; a scene without one has nothing to check against.
        const LevelGenerator* builder =
            ui->levelGenerator ? ui->levelGenerator->GetComponent<LevelGenerator>() : nullptr;
        if (builder) {
            LevelPictures::CheckPlayable(
                picture, builder->wallColor,
                LevelPictures::WallsBlock(ui->myLevelType, UIManager::levelDifficulty), file);
        }
        return true;
    } catch (const engine::PictureError& e) {
        engine::Log::Error(std::string("level picture: ") + e.what());
        if (AdManager::Instance) {
            const bool unwinnable = dynamic_cast<const UnwinnablePicture*>(&e) != nullptr;
            AdManager::Instance->ShowToast(
                "Level " + std::to_string(levelNumber) + " can't be played: " +
                (unwinnable ? "some bricks are out of reach" : "its picture must be a 50x50 PNG"));
        }
        return false;
    }
}

void LevelButton::OnClick() {
    UIManager* ui = UIManager::instance;
    // The null test has to come first, since PictureIsPlayable uses the UIManager without testing
    // it.
    if (!ui || !PictureIsPlayable()) return;
    if (ReadCounter("FirstTime", 0, CounterRange::Flag) == 0) ui->OpenHelp();
    // The number is stored before LevelButtonClicked, so it is in place when that call runs. The
    // two sets keep separate selections but share totalLevelNumber, which grows by one with each
    // accepted press in either.
    if (ui->myLevelType == LevelsType::Classic) {
        ui->selectedClassicLevelNum = levelNumber;
        ++UIManager::totalLevelNumber;
    } else if (ui->myLevelType == LevelsType::Special) {
        ui->selectedSpecialLevelNum = levelNumber;
        ++UIManager::totalLevelNumber;
    }
    ui->LevelButtonClicked(levelNumber);
}

void LevelButton::LockButtons() {
    if (levelNumText) levelNumText->GetObject().SetActive(false);
    if (auto* button = GetObject().GetComponent<engine::Button>()) button->interactable = false;
    if (lvlImg) lvlImg->sprite = lvlLocked;
    // Hides the star objects without touching their sprites, so stars already gold are still gold
    // when UnlockButtons shows them.
    ShowStars(starsArray, false);
}

void LevelButton::UnlockButtons() {
    if (levelNumText) levelNumText->GetObject().SetActive(true);
    if (auto* button = GetObject().GetComponent<engine::Button>()) button->interactable = true;
    if (lvlImg) lvlImg->sprite = lvlUnlocked;
    ShowStars(starsArray, true);
}

void LevelButton::MarkAsNewest() {
    if (auto* pulse = GetObject().GetComponent<ScaleAnimation>()) pulse->SetEnabled(true);
    // Takes the place of the sprite UnlockButtons sets, so this call has to come after that one.
    if (lvlImg) lvlImg->sprite = playLvl;
}

}  // namespace _0_Quarrion::Scripts
