#include "game/play/BrickRemoval.h"

#include <algorithm>
#include <unordered_set>

#include "game/level/LevelGenerator.h"
#include "platform/core/Object.h"
#include "platform/ui/Slider.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

// One more brick broken; the bar shows `standing`, the bricks listed before it went.
void CountBroken(LevelGenerator& level, size_t standing) {
    level.destroyedCellsCount += 1;
    if (UIManager::instance && UIManager::instance->totalCellsSlider) {
        UIManager::instance->totalCellsSlider->value = static_cast<float>(standing);
    }
}

}  // namespace

bool RemoveBrick(engine::Object& brick) {
    brick.SetActive(false);
    LevelGenerator* level = LevelGenerator::Instance.Get();
    if (!level) return false;
    auto& standing = level->colorCellsList;
    CountBroken(*level, standing.size());
    // Comparing against a live object stops at its own entry without resolving the others.
    const auto hit = std::find(standing.begin(), standing.end(), &brick);
    if (hit == standing.end()) return false;
    standing.erase(hit);
    return standing.empty();
}

bool RemoveBricks(const std::vector<engine::Object*>& bricks) {
    for (engine::Object* brick : bricks) brick->SetActive(false);
    LevelGenerator* level = LevelGenerator::Instance.Get();
    if (!level) return false;
    auto& standing = level->colorCellsList;
    const size_t before = standing.size();
    const std::unordered_set<const engine::Object*> leaving(bricks.begin(), bricks.end());
    std::unordered_set<const engine::Object*> listed;
    std::erase_if(standing, [&](const engine::Ref<engine::Object>& entry) {
        const engine::Object* brick = entry.Get();
        return brick && leaving.contains(brick) && listed.insert(brick).second;
    });
    // The bar ends where the one-by-one removal leaves it: at the count before the last brick went.
    size_t shown = before;
    for (engine::Object* brick : bricks) {
        CountBroken(*level, shown);
        if (listed.erase(brick) > 0) --shown;
    }
    return standing.size() < before && standing.empty();
}

}  // namespace _0_Quarrion::Scripts
