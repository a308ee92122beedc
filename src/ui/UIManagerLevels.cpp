// UIManager: the level lists (buttons, locks, scrolling to the newest open level, open-all).

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "game/state/GameEnums.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/tween/Tween.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Text.h"
#include "ui/LevelButton.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

using Difficulty = LevelDifficulty;

// From the level press to the level object switched on.
constexpr engine::GameDuration kBeforeLevelStarts = engine::GameSeconds(0.5);

// The unlock counter of a set at the current difficulty; nullopt at difficulty none.
std::optional<int> UnlockCounter(LevelsType set) {
    // Any set other than Classic reads the Special counters, so callers pass only those two.
    bool classic = set == LevelsType::Classic;
    switch (UIManager::levelDifficulty) {
        case Difficulty::Easy:
            return classic ? GameEnums::ClassicEasyLevels() : GameEnums::SpecialEasyLevels();
        case Difficulty::Medium:
            return classic ? GameEnums::ClassicMediumLevels() : GameEnums::SpecialMediumLevels();
        case Difficulty::Hard:
            return classic ? GameEnums::ClassicHardLevels() : GameEnums::SpecialHardLevels();
        case Difficulty::none:
            return std::nullopt;
    }
    throw std::out_of_range("LevelDifficulty value " +
                            std::to_string(static_cast<int>(UIManager::levelDifficulty)));
}

// At difficulty none nothing is written, in step with the nullopt UnlockCounter gives there.
void SetUnlockCounter(LevelsType set, int value) {
    bool classic = set == LevelsType::Classic;
    switch (UIManager::levelDifficulty) {
        case Difficulty::Easy:
            classic ? GameEnums::ClassicEasyLevels(value) : GameEnums::SpecialEasyLevels(value);
            break;
        case Difficulty::Medium:
            classic ? GameEnums::ClassicMediumLevels(value) : GameEnums::SpecialMediumLevels(value);
            break;
        case Difficulty::Hard:
            classic ? GameEnums::ClassicHardLevels(value) : GameEnums::SpecialHardLevels(value);
            break;
        case Difficulty::none:
            break;
    }
}

// The counter is the number of open levels counted from the first, and index i stands for level i
// + 1. With a counter of 3, indexes 0 to 2 unlock, the rest lock, and index 2 (level 3) is marked
// newest. An empty entry is skipped but still takes up its index, so the order of the list must be
// the order of the levels.
void ApplyLocks(const std::vector<engine::Ref<engine::Object>>& buttons, LevelsType set) {
    std::optional<int> counter = UnlockCounter(set);
    if (!counter) return;
    int unlocked = *counter;
    for (size_t i = 0; i < buttons.size(); ++i) {
        auto* button = buttons[i] ? buttons[i]->GetComponent<LevelButton>() : nullptr;
        if (!button) continue;
        if (static_cast<int>(i) >= unlocked) {
            button->LockButtons();
        } else {
            button->UnlockButtons();
        }
    }
    // A counter of 0, or one past the last button such as 51 with 50 buttons, marks no newest
    // level.
    if (unlocked >= 1 && unlocked <= static_cast<int>(buttons.size())) {
        if (engine::Object* newest = buttons[static_cast<size_t>(unlocked - 1)].Get()) {
            if (auto* button = newest->GetComponent<LevelButton>()) button->MarkAsNewest();
        }
    }
}

}  // namespace

void UIManager::SpawnClassicLevelsButtons() {
    SpawnButtons(classicLevelContent, totalClassicLevelNumbers, classicLevelsList);
    CheckClassicLevelsLock();
}

void UIManager::SpawnSpecialLevelsButtons() {
    SpawnButtons(specialLevelContent, totalSpecialLevelNumbers, specialLevelsList);
    CheckSpecialLevelsLock();
}

// Appends to the list without clearing it, so a caller that rebuilds must empty it first. Counting
// from 1 puts level n at index n - 1, which ApplyLocks relies on. Without a template or a content
// object no buttons are made.
void UIManager::SpawnButtons(engine::Ref<engine::Object>& content, int count,
                             std::vector<engine::Ref<engine::Object>>& list) {
    if (!levelButtonPrefab || !content) return;
    for (int n = 1; n <= count; ++n) {
        engine::Object& button = levelButtonPrefab->Instantiate(GetScene(), &content->GetTransform());
        button.SetName("Level_" + std::to_string(n));
        // The number goes on the first child, and only if that child carries a Text.
        if (button.GetTransform().ChildCount() > 0) {
            if (auto* label = button.GetTransform().GetChild(0)->GetObject().GetComponent<engine::Text>()) {
                label->text = std::to_string(n);
            }
        }
        if (auto* levelButton = button.GetComponent<LevelButton>()) levelButton->levelNumber = n;
        list.emplace_back(&button);
    }
}

void UIManager::CheckClassicLevelsLock() {
    ApplyLocks(classicLevelsList, LevelsType::Classic);
}

void UIManager::CheckSpecialLevelsLock() {
    ApplyLocks(specialLevelsList, LevelsType::Special);
}

void UIManager::EnableLevelSelectionPage() {
    bool classic = myLevelType == LevelsType::Classic;
    // With no set chosen the current page stays and no list is rebuilt.
    if (!classic && myLevelType != LevelsType::Special) return;
    EnablePage(classic ? PageSlot::ClassicLevels : PageSlot::SpecialLevels);
    auto& list = classic ? classicLevelsList : specialLevelsList;
    // The old buttons go before new ones are spawned; leftovers would shift the indexes and give
    // levels the wrong locks. Rebuilding on every opening also applies the locks of the difficulty
    // chosen now.
    for (auto& button : list) {
        if (button) GetScene().Destroy(*button);
    }
    list.clear();
    if (classic) {
        SpawnClassicLevelsButtons();
    } else {
        SpawnSpecialLevelsButtons();
    }
}

void UIManager::ShowLatestLevelUnlocked() {
    // Both sets are put back to y 0 whichever is being shown. The names differ by one letter: the
    // LevelContent objects are the grids holding the buttons, the LevelsContent objects are what
    // the tween below moves. Each grid takes its x from its partner, or keeps its own if there is
    // none.
    for (auto* pair : {&classicLevelContent, &specialLevelContent}) {
        if (!*pair) continue;
        engine::Transform& t = (*pair)->GetTransform();
        engine::Object* scroller =
            pair == &classicLevelContent ? classicLevelsContent.Get() : specialLevelsContent.Get();
        float x = scroller ? scroller->GetTransform().Position().x : t.Position().x;
        t.SetPosition({x, 0, 0});
    }
    if (myLevelType != LevelsType::Classic && myLevelType != LevelsType::Special) return;
    std::optional<int> counter = UnlockCounter(myLevelType);
    // Below 1 there is no open level to scroll to, and the subtraction further down would go
    // negative.
    if (!counter || *counter < 1) return;
    const bool classic = myLevelType == LevelsType::Classic;
    engine::Object* content = classic ? classicLevelsContent.Get() : specialLevelsContent.Get();
    if (!content) return;
    // One unit is a level's share of a row. Whole rows, so the newest level's row comes to the top
    // and the grid needs no room above its first row for a row scrolled part-way past it.
    engine::Object* grid = classic ? classicLevelContent.Get() : specialLevelContent.Get();
    const auto* layout = grid ? grid->GetComponent<engine::GridLayout>() : nullptr;
    const int perRow = layout ? std::max(layout->columns, 1) : 1;
    // Integer division drops the part row. With 5 columns and 12 open levels, 11 / 5 is 2 and 2 *
    // 5 gives 10 units, two whole rows; levels 1 to 5 give 0. Without a layout each level counts
    // as a row of its own.
    const int units = (*counter - 1) / perRow * perRow;
    engine::Tween::LocalMoveBy(content->GetTransform(), {0, static_cast<float>(units), 0}, 0.5f)
        .SetEase(engine::Ease::Linear);
}

void UIManager::LevelButtonClicked(int levelNum) {
    // Stored before the routine starts, as the start of play is delayed and the banner reads this
    // number. Without an engine the number is kept but no level starts.
    _levelNumberToLoad = levelNum;
    if (engine::Engine* engine = GetScene().GetEngine())
        engine->Routines().Start(*this, EnableInGame(kBeforeLevelStarts));
}

void UIManager::UnlockAllLevelsBtnClicked() {
    if (myLevelType != LevelsType::Classic && myLevelType != LevelsType::Special) return;
    bool classic = myLevelType == LevelsType::Classic;
    // Raises only the chosen set's counter at the current difficulty; the other difficulties keep
    // theirs. The buttons already built are then relocked in place, and with 50 levels and 50
    // buttons level 50 becomes the newest.
    SetUnlockCounter(myLevelType, classic ? totalClassicLevelNumbers : totalSpecialLevelNumbers);
    if (classic) {
        CheckClassicLevelsLock();
    } else {
        CheckSpecialLevelsLock();
    }
}

}  // namespace _0_Quarrion::Scripts
