// The bomb's blast in the middle of a Hard level: a 100x100 grid of breakable bricks 0.8 units
// apart, all standing in the level's brick list, and a bomb at the grid's centre. BM_BlastQuery
// times the physics query alone (every brick collider reaching into the radius-10 circle);
// BM_BombBlast times Bomb::Explode as the game runs it: the query, then each brick switched off,
// counted, the bricks bar set and the brick taken out of the 10,000-entry list. Every iteration
// starts from the full grid again, rebuilt untimed. Counters: bricks broken per blast.

#include <benchmark/benchmark.h>

#include <vector>

#include "BrickGrid.h"
#include "game/level/LevelGenerator.h"
#include "game/play/Bomb.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/time/Time.h"

namespace {

using _0_Quarrion::Scripts::Bomb;
using _0_Quarrion::Scripts::LevelGenerator;

using bench::kGrid;
using bench::kSpacing;
constexpr float kBlastRadius = 10;

class HardGrid {
public:
    HardGrid() {
        engine_.AddSystem(world_);
        world_.Layers().SetLayerName(bench::kBrickLayer, "Cell");
        engine::Scene& scene = engine_.GetScene();
        engine::Object& levelObject = scene.CreateObject("Level");
        levelObject.SetActive(false);
        level_ = &levelObject.AddComponent<LevelGenerator>();
        LevelGenerator::Instance = level_;
        const float offset = (kGrid - 1) * kSpacing / 2;
        bricks_ = bench::BuildBrickGrid(scene, [offset](int x, int y) {
            return engine::Vec2{x * kSpacing - offset, y * kSpacing - offset};
        });
        Reset();
    }
    ~HardGrid() { engine_.RemoveSystem(world_); }

    // Every brick standing and listed again, their shapes rebuilt, and a fresh bomb at the centre.
    void Reset() {
        bench::StandAllBricks(*level_, bricks_);
        engine_.GetScene().FlushDestroyed();
        // A step passes before any blast in play: Box2D has paired the rebuilt shapes by then.
        world_.PhysicsStep(engine::Time::kFixedDeltaTime);
        // The blast needs only the bomb's place; its flight is not part of the measure.
        bomb_ = &engine_.GetScene().CreateObject("Bomb").AddComponent<Bomb>();
    }

    std::vector<engine::Collider2D*> Query() {
        return world_.OverlapCircleAll({0, 0}, kBlastRadius,
                                       engine::PhysicsLayers::MaskOf(bench::kBrickLayer));
    }
    void Blast() { bomb_->Explode(); }
    int Broken() const { return level_->destroyedCellsCount; }

private:
    engine::Engine engine_;
    engine::PhysicsWorld world_;
    LevelGenerator* level_ = nullptr;
    std::vector<engine::Object*> bricks_;
    Bomb* bomb_ = nullptr;
};

void BM_BlastQuery(benchmark::State& state) {
    HardGrid grid;
    size_t found = 0;
    for (auto _ : state) {
        auto hits = grid.Query();
        found = hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["bricks_in_reach"] = static_cast<double>(found);
}
BENCHMARK(BM_BlastQuery)->Unit(benchmark::kMicrosecond);

void BM_BombBlast(benchmark::State& state) {
    HardGrid grid;
    int broken = 0;
    for (auto _ : state) {
        grid.Blast();
        state.PauseTiming();
        broken = grid.Broken();
        grid.Reset();
        state.ResumeTiming();
    }
    state.counters["bricks_broken"] = broken;
}
BENCHMARK(BM_BombBlast)->Unit(benchmark::kMicrosecond);

}  // namespace
