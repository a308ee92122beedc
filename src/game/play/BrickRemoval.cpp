/*
 * Switches broken bricks off and keeps the level's count, progress bar and list of standing bricks
 * in step. The call that empties the list returns true, and Ball starts the win on it.
 */
#include "game/play/BrickRemoval.h"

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
    BrickList& standing = level->colorCellsList;
    CountBroken(*level, standing.size());
    return standing.Remove(brick) && standing.empty();
}

bool RemoveBricks(const std::vector<engine::Object*>& bricks) {
    for (engine::Object* brick : bricks) brick->SetActive(false);
    LevelGenerator* level = LevelGenerator::Instance.Get();
    if (!level) return false;
    BrickList& standing = level->colorCellsList;
    bool tookAny = false;
    for (engine::Object* brick : bricks) {
        // A blast that takes the last three bricks writes 3, 2 and then 1 to the bar.
        CountBroken(*level, standing.size());
        // Remove stands left of the || so that it runs for every brick; the other way round, the
        // bricks after the first success would stay listed.
        tookAny = standing.Remove(*brick) || tookAny;
    }
    return tookAny && standing.empty();
}

}  // namespace _0_Quarrion::Scripts
