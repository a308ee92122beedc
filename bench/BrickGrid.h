#pragma once
// The brick grid the Hard-level benchmarks play on: kGrid x kGrid breakable bricks kSpacing apart
// (a Hard level's brick size, at twice a real picture's width and height), on the brick layer and
// listed in the level's brick list as a built level has them.

#include <functional>
#include <vector>

#include "game/level/LevelGenerator.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"

namespace bench {

inline constexpr int kGrid = 100;
inline constexpr float kSpacing = 0.8f;
inline constexpr int kBrickLayer = 8;  // named "Cell", as in the game scene

// Brick (x, y) of the grid placed where `place` says.
inline std::vector<engine::Object*> BuildBrickGrid(engine::Scene& scene,
                                                   const std::function<engine::Vec2(int, int)>& place) {
    std::vector<engine::Object*> bricks;
    for (int x = 0; x < kGrid; ++x) {
        for (int y = 0; y < kGrid; ++y) {
            engine::Object& brick = scene.CreateObject("Cell");
            brick.SetTag("Cell");
            brick.SetLayer(kBrickLayer);
            brick.GetTransform().SetPosition(place(x, y));
            brick.AddComponent<engine::BoxCollider2D>().SetSize({kSpacing, kSpacing});
            bricks.push_back(&brick);
        }
    }
    return bricks;
}

// Every brick standing and listed again, none counted broken.
inline void StandAllBricks(_0_Quarrion::Scripts::LevelGenerator& level,
                           const std::vector<engine::Object*>& bricks) {
    level.colorCellsList.clear();
    for (engine::Object* brick : bricks) {
        brick->SetActive(true);
        level.colorCellsList.emplace_back(brick);
    }
    level.destroyedCellsCount = 0;
}

}  // namespace bench
