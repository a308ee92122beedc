// Building a level's brick grid: the three construction passes of LevelGenerator (make the
// bricks, colour and sort them, hang them under the grid parent and place it) for a Hard level
// (10,000 bricks) and an Easy one (2,500), with the shipped brick templates and level pictures.
// The authored waits between the passes cost no CPU here: the manual clock jumps over them, and
// game time stands still so no physics step runs in between. The first physics step after the
// build, which files the new shapes (with the world solving as the game scene asks), is
// measured on its own.

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "SceneSolving.h"
#include "game/level/LevelGenerator.h"
#include "game/level/LevelPictures.h"
#include "platform/core/AssetPath.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/time/Time.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

constexpr int kLevel = 50;               // the densest Classic picture
constexpr double kFrameSeconds = 0.011;  // longer than the longest wait, so each frame resumes a pass
constexpr int kFramesToBuild = 6;

class LevelBench {
public:
    LevelBench() {
        engine::AssetPath::SetRoot(PB_SOURCE_ASSETS);
        engine_.AddSystem(physics_);
        bench::SolveAsTheScene(physics_);
        physics_.Layers().SetLayerName(8, "Cell");  // as the game scene names its brick layer
        engine::Object& manager = engine_.GetScene().CreateObject("UIManager");
        manager.SetActive(false);  // only the level builder runs
        UIManager& ui = manager.AddComponent<UIManager>();
        UIManager::instance = &ui;
        for (int i = 0; i < 5; ++i) ui.gamePagesList.emplace_back(&engine_.GetScene().CreateObject("Page"));
        ui.myLevelType = LevelsType::Classic;
        ui._levelNumberToLoad = kLevel;
    }
    ~LevelBench() {
        engine_.RemoveSystem(physics_);
        UIManager::instance = nullptr;
    }

    // A fresh level object, switched off as the menu leaves it.
    LevelGenerator& Prepare() {
        engine::Scene& scene = engine_.GetScene();
        level_ = &scene.CreateObject("LevelGenerator");
        level_->SetActive(false);
        parent_ = &scene.CreateObject("Level");
        LevelGenerator& generator = level_->AddComponent<LevelGenerator>();
        for (int i = 0; i < 4; ++i) {
            generator.cellsPrefab.push_back(
                {engine::TemplateLibrary::Instance().Get("Cell_" + std::to_string(i))});
        }
        generator.levelParent = parent_;
        generator.cellSpace = 1;
        generator.wallColor = {1, 0, 1, 1};
        generator.wallSprite = engine::SpriteAtlas::Get("wall");
        return generator;
    }

    // Switches the level on and runs frames until the grid is placed and the empty cells are gone.
    void Build(const LevelGenerator& generator) {
        engine::Time::SetTimeScale(0);
        level_->SetActive(true);
        engine_.RunFrames(kFramesToBuild, kFrameSeconds);
        engine::Time::SetTimeScale(1);
        if (generator.colorCellsList.empty() || !generator.emptyCellsList.empty()) {
            throw std::logic_error("the level was not built within the frames given");
        }
    }

    void PhysicsStep() { physics_.PhysicsStep(engine::Time::kFixedDeltaTime); }

    void Discard() {
        engine_.GetScene().Destroy(*level_);
        engine_.GetScene().Destroy(*parent_);
        engine_.RunFrames(1, 0.0);
    }

private:
    engine::PhysicsWorld physics_;
    engine::Engine engine_;
    engine::Object* level_ = nullptr;
    engine::Object* parent_ = nullptr;
};

void BuildLevel(benchmark::State& state, LevelDifficulty difficulty) {
    LevelBench bench;
    UIManager::levelDifficulty = difficulty;
    for (auto _ : state) {
        state.PauseTiming();
        LevelGenerator& generator = bench.Prepare();
        state.ResumeTiming();
        bench.Build(generator);
        state.PauseTiming();
        state.counters["bricks"] = static_cast<double>(generator.cellsList.size());
        bench.Discard();
        state.ResumeTiming();
    }
}

void FirstPhysicsStep(benchmark::State& state, LevelDifficulty difficulty) {
    LevelBench bench;
    UIManager::levelDifficulty = difficulty;
    for (auto _ : state) {
        state.PauseTiming();
        bench.Build(bench.Prepare());
        state.ResumeTiming();
        bench.PhysicsStep();
        state.PauseTiming();
        bench.Discard();
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(BuildLevel, Hard, LevelDifficulty::Hard)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BuildLevel, Easy, LevelDifficulty::Easy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstPhysicsStep, Hard, LevelDifficulty::Hard)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace _0_Quarrion::Scripts
