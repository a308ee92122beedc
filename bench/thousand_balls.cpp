// The worst burst the game allows: the shipped game scene on Classic Hard level 1, the plus-three
// booster bought until 1000 balls fly, then a second of frames while they break the picture and
// pickups fall.
// The run starts as the game does, on the loading scene, whose loading page stays up until the
// game scene is loaded.
// Each iteration is one whole frame (input, physics, updates, tweens; with BM_..Drawn also the
// frame drawn by the headless software renderer at 540x960, as every frame of the run is, the way
// a window draws them all). BM_..DrawnCold draws the loading page, as a window does, which
// uploads the sprite atlas it shares with the game, and then only the timed frames: the first is
// the game scene's first drawn frame, which paints the whole brick layer and makes its text.
// BM_..FirstDrawing draws nothing before the timed frames, so their first is the process's first
// drawing at all and also uploads the atlas.
// Counters: p99 and first of the frames, p99 of the frames after the first, mean and p99 of the
// physics steps inside them, heap allocations per frame, balls in play and bricks standing at the
// end, and the process's peak resident memory; in the variants that draw the loading page, its
// first frame too (the process's first drawing). Run one benchmark a process: the game's
// singletons outlive a run.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "AllocationCount.h"
#include "app/Automation.h"
#include "app/AutoplayBot.h"
#include "game/level/LevelGenerator.h"
#include "game/play/PlayerController.h"
#include "game/state/GameEnums.h"
#include "platform/core/AssetPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/ScopedPrefs.h"
#include "platform/random/ScopedRandom.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/CanvasPass.h"
#include "platform/ui/EventSystem.h"

namespace {

using _0_Quarrion::Scripts::GameEnums;
using _0_Quarrion::Scripts::LevelGenerator;
using _0_Quarrion::Scripts::PlayerController;

constexpr int kBalls = 1000;
constexpr double kFrame = 1.0 / 60.0;
// A thousand balls clear a picture in about two seconds, so they come in half a second: quicker
// than any finger, but spread over enough frames that they leave the paddle in a stream, as a
// multiplier releases them, not all from one point.
constexpr int kPressesPerFrame = 12;

// The physics system, timing each of its steps.
class TimedPhysics : public engine::PhysicsWorld {
public:
    void PhysicsStep(float seconds) override {
        auto start = std::chrono::steady_clock::now();
        engine::PhysicsWorld::PhysicsStep(seconds);
        if (timing)
            steps.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    bool timing = false;
    std::vector<double> steps;
};

double Percentile99(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
}

double Mean(const std::vector<double>& samples) {
    double sum = 0;
    for (double s : samples) sum += s;
    return samples.empty() ? 0 : sum / samples.size();
}

class Burst {
public:
    Burst() {
        engine::AssetPath::SetRoot(PB_SOURCE_ASSETS);
        engine::Screen::SetSize(540, 960);
        drawing_.AddPass(canvases_);
        for (engine::EngineSystem* system : Systems()) engine_.AddSystem(*system);
        engine_.Scenes().SetBuildList({"Loader", "InGame"});
        GameEnums::StarsCount(1'000'000);  // enough for every booster this run buys
        std::string error;
        const auto steps = Automation::ParsePlay("classic:hard:1", error);
        for (const std::string& step : *steps) automation_.AddWaitingPress(step);
        automation_.AddWaitingPress("Help_BackBtn", 6.0, true);
        engine_.Scenes().LoadNow(0);
    }
    ~Burst() {
        engine_.GetScene().DestroyAllExceptSurvivors();
        engine_.GetScene().FlushDestroyed();
        for (engine::EngineSystem* system : Systems()) engine_.RemoveSystem(*system);
        engine::TemplateLibrary::Instance().Clear();
    }

    // Plays up to the launch, then buys plus three kPressesPerFrame times a frame until the holder
    // has kBalls balls. The frames of the loading scene are drawn when `loadingDrawn`, those of
    // the game scene when `gameDrawn`, as a window draws them: the timed frames then find the
    // textures uploaded and the brick layer cached.
    bool FillWithBalls(bool loadingDrawn, bool gameDrawn) {
        for (int frame = 0; frame < 60 * 30; ++frame) {
            Frame();
            const bool loading = engine_.Scenes().ActiveSceneName() == "Loader";
            if (loading ? loadingDrawn : gameDrawn) {
                const auto start = std::chrono::steady_clock::now();
                Draw();
                if (loading && !loadingFirstFrame)
                    loadingFirstFrame = std::chrono::steady_clock::now() - start;
            }
            PlayerController* player = PlayerController::Instance.Get();
            if (!player || !player->firstTouch) continue;
            if (BallsInPlay() >= kBalls) return true;
            for (int press = 0; press < kPressesPerFrame; ++press)
                events_.PressNamed(engine_.GetScene(), "plusThreePowerup");
        }
        return false;
    }

    void Frame() {
        engine_.RunFrames(1, kFrame);
        automation_.Tick(engine_.GetScene(), engine::Time::RealTime());
        bot_.Tick();
    }

    void Draw() { drawing_.DrawFrame(); }

    int BallsInPlay() const {
        PlayerController* player = PlayerController::Instance.Get();
        return player && player->ballT ? player->ballT->GetTransform().ChildCount() : 0;
    }
    int BricksStanding() const {
        LevelGenerator* level = LevelGenerator::Instance.Get();
        return level ? static_cast<int>(level->colorCellsList.size()) : 0;
    }

    TimedPhysics physics;
    // How long the loading page's first frame took to draw, when it was drawn.
    std::optional<std::chrono::steady_clock::duration> loadingFirstFrame;

private:
    std::vector<engine::EngineSystem*> Systems() { return {&input_, &events_, &physics, &tweens_}; }

    engine::ScopedPrefs prefs_;
    engine::ScopedRandom random_{20261222};
    std::unique_ptr<engine::Renderer> renderer_ = engine::SdlRenderer::CreateHeadless(540, 960);
    engine::RenderSystem drawing_{*renderer_};
    engine::CanvasPass canvases_;
    engine::InputSystem input_{false};
    engine::EventSystem events_;
    engine::TweenSystem tweens_;
    engine::Engine engine_;
    Automation automation_;
    AutoplayBot bot_{AutoplayBot::Mode::Follow};
};

enum class Drawing {
    None,
    EveryFrame,
    LoadingAndTimedFrames,  // the game scene's first drawn frame is the first timed one
    TimedFramesOnly,        // the first timed frame is the process's first drawing
};

void RunBurst(benchmark::State& state, Drawing drawing) {
    const bool drawn = drawing != Drawing::None;
    Burst burst;
    const bool loadingDrawn = drawing == Drawing::EveryFrame || drawing == Drawing::LoadingAndTimedFrames;
    if (!burst.FillWithBalls(loadingDrawn, drawing == Drawing::EveryFrame)) {
        state.SkipWithError("the level never reached 1000 balls in play");
        return;
    }
    const int bricksAtStart = burst.BricksStanding();
    std::vector<double> frames;
    burst.physics.timing = true;
    const uint64_t allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        burst.Frame();
        if (drawn) burst.Draw();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds);
    }
    state.counters["frame_p99_ms"] = Percentile99(frames) * 1e3;
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) /
        std::max<size_t>(frames.size(), 1);
    state.counters["first_frame_ms"] = frames.empty() ? 0 : frames.front() * 1e3;
    if (burst.loadingFirstFrame)
        state.counters["loading_first_frame_ms"] =
            std::chrono::duration<double, std::milli>(*burst.loadingFirstFrame).count();
    // Without the first frame, which in the cold variants draws what no frame before it did.
    state.counters["later_frames_p99_ms"] =
        frames.size() < 2 ? 0 : Percentile99({frames.begin() + 1, frames.end()}) * 1e3;
    state.counters["step_mean_ms"] = Mean(burst.physics.steps) * 1e3;
    state.counters["step_p99_ms"] = Percentile99(burst.physics.steps) * 1e3;
    state.counters["balls_at_end"] = burst.BallsInPlay();
    state.counters["bricks_at_start"] = bricksAtStart;
    state.counters["bricks_at_end"] = burst.BricksStanding();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = usage.ru_maxrss / 1024.0;
}

// 60 frames: the second of the burst while most of the picture still stands.
void BM_ThousandBallsFrame(benchmark::State& state) {
    RunBurst(state, Drawing::None);
}
void BM_ThousandBallsFrameDrawn(benchmark::State& state) {
    RunBurst(state, Drawing::EveryFrame);
}
void BM_ThousandBallsFrameDrawnCold(benchmark::State& state) {
    RunBurst(state, Drawing::LoadingAndTimedFrames);
}
void BM_ThousandBallsFrameFirstDrawing(benchmark::State& state) {
    RunBurst(state, Drawing::TimedFramesOnly);
}

BENCHMARK(BM_ThousandBallsFrame)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandBallsFrameDrawn)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandBallsFrameDrawnCold)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandBallsFrameFirstDrawing)->Iterations(60)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
