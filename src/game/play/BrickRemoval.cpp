#include "game/play/BrickRemoval.h"

#include <algorithm>

#include "game/level/LevelGenerator.h"
#include "platform/core/Object.h"
#include "platform/ui/Slider.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {

bool RemoveBrick(engine::Object& brick) {
    brick.SetActive(false);
    LevelGenerator* level = LevelGenerator::Instance.Get();
    if (!level) return false;
    level->destroyedCellsCount += 1;
    auto& standing = level->colorCellsList;
    if (UIManager::instance && UIManager::instance->totalCellsSlider) {
        UIManager::instance->totalCellsSlider->value = static_cast<float>(standing.size());
    }
    const auto hit = std::find(standing.begin(), standing.end(), &brick);
    if (hit == standing.end()) return false;
    standing.erase(hit);
    return standing.empty();
}

}  // namespace _0_Quarrion::Scripts
