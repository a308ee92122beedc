// One drawn frame of a Hard level in the headless software renderer at 540x960: a 100x100 grid
// of tinted bricks from the atlas and 1,000 moving balls, through the RenderSystem as the game
// draws it. Bricks are either ordinary sprites (batched, but every quad rasterised every frame)
// or in the cached layer, with 0, 1 or 10 bricks broken each frame (each break repaints its
// place in the layer). Reports ms per frame, with draw calls, layer work and heap allocations per
// frame as counters.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "AllocationCount.h"
#include "platform/core/AssetPath.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {
namespace {

constexpr int kGrid = 100;
constexpr int kBalls = 1000;
constexpr float kBrick = 0.9f;  // world units apart; the camera shows 96 units of height

struct Level {
    Level() : renderer(SdlRenderer::CreateHeadless(540, 960)), system(*renderer) {
        AssetPath::SetRoot(PB_SOURCE_ASSETS);
        Scene& scene = engine.GetScene();
        Object& eye = scene.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        Camera& camera = eye.AddComponent<Camera>();
        camera.orthographicSize = 96;
        const Sprite brickSprite = SpriteAtlas::Get("brick_0");
        for (int y = 0; y < kGrid; ++y) {
            for (int x = 0; x < kGrid; ++x) {
                Object& brick = scene.CreateObject("Cell");
                brick.GetTransform().SetPosition(
                    {(x - kGrid / 2) * kBrick, (y - kGrid / 2) * kBrick + 20, 0});
                SpriteRenderer& sprite = brick.AddComponent<SpriteRenderer>();
                sprite.sprite = brickSprite;
                sprite.size = {kBrick * 0.95f, kBrick * 0.95f};
                sprite.color = {x / 100.0f, y / 100.0f, 1.0f - x / 100.0f, 1};
                bricks.push_back(&sprite);
            }
        }
        const Sprite ballSprite = SpriteAtlas::Get("ball_0");
        for (int i = 0; i < kBalls; ++i) {
            Object& ball = scene.CreateObject("Ball_" + std::to_string(i));
            SpriteRenderer& sprite = ball.AddComponent<SpriteRenderer>();
            sprite.sprite = ballSprite;
            sprite.size = {1.2f, 1.2f};
            sprite.sortingOrder = 1;
            balls.push_back(&ball.GetTransform());
        }
    }
    void SetCached(bool cached) {
        for (SpriteRenderer* brick : bricks) brick->cached = cached;
    }
    void MoveBalls(int frame) {
        for (size_t i = 0; i < balls.size(); ++i) {
            const float t = frame * 0.016f + static_cast<float>(i);
            balls[i]->SetPosition({std::sin(t) * 45, std::cos(t * 1.3f) * 80, 0});
        }
    }

    Engine engine;
    std::unique_ptr<SdlRenderer> renderer;
    RenderSystem system;
    std::vector<SpriteRenderer*> bricks;
    std::vector<Transform*> balls;
};

void RunFrames(benchmark::State& state, bool cached, int breaksPerFrame) {
    Level level;
    level.SetCached(cached);
    size_t broken = 0;
    int frame = 0;
    level.system.DrawFrame();  // first upload and first layer drawing, untimed
    level.MoveBalls(++frame);
    level.system.DrawFrame();  // the batches' buffers reach their size
    const uint64_t allocationsBefore = bench::AllocationCount();
    const int framesBefore = frame;
    for (auto _ : state) {
        level.MoveBalls(++frame);
        for (int i = 0; i < breaksPerFrame; ++i) {
            level.bricks[(broken++ * 7919) % level.bricks.size()]->SetEnabled(false);  // scattered
        }
        level.system.DrawFrame();
    }
    state.counters["allocationsPerFrame"] =
        static_cast<double>(bench::AllocationCount() - allocationsBefore) / (frame - framesBefore);
    const auto frames = static_cast<double>(frame);
    state.counters["drawCalls"] = level.renderer->LastFrameStats().drawCalls;
    state.counters["redrawsPerFrame"] = level.system.World().Layer().RedrawCount() / frames;
    state.counters["patchesPerFrame"] = level.system.World().Layer().PatchCount() / frames;
}

void BM_BricksAsOrdinarySprites(benchmark::State& state) {
    RunFrames(state, false, 0);
}
void BM_BricksInTheCachedLayer(benchmark::State& state) {
    RunFrames(state, true, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_BricksAsOrdinarySprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BricksInTheCachedLayer)
    ->ArgName("breaksPerFrame")
    ->Arg(0)
    ->Arg(1)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
