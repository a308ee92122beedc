// One physics step of a Hard level with the game's own balls: a 100x100 grid of breakable bricks
// 0.8 units apart in the level's brick list, walls around a 108x132 play area, and 1 to 1000
// balls at 110 units/s carrying the Ball component. Each iteration runs what the engine runs per
// step: every Ball's FixedUpdate (speed keeping, stalled-ball check), the Box2D step, and the
// contact dispatch into Ball::OnCollisionEnter/Exit (bounce correction, brick breaking with the
// list removal). The bottom wall bounces here, so the number of balls in flight holds.
// Reports the mean in ms per step, with p99_ms and the bricks broken per step as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "game/level/LevelGenerator.h"
#include "game/play/Ball.h"
#include "game/play/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/random/ScopedRandom.h"
#include "platform/random/SeededRandom.h"
#include "platform/time/Time.h"

namespace {

using _0_Quarrion::Scripts::Ball;
using _0_Quarrion::Scripts::LevelGenerator;
using _0_Quarrion::Scripts::PlayerController;

constexpr int kGrid = 100;
constexpr float kSpacing = 0.8f;
constexpr float kHalfWidth = 54;
constexpr float kHalfHeight = 66;
constexpr float kHardSpeed = 110;
constexpr int kBallLayer = 9;
constexpr int kStepsBetweenResets = 150;  // 3 s of play, then the bricks come back untimed

class HardLevel {
public:
    explicit HardLevel(int flying) {
        engine_.AddSystem(world_);
        world_.Layers().SetLayerCollision(kBallLayer, kBallLayer, false);
        engine::Scene& scene = engine_.GetScene();
        engine::Object& levelObject = scene.CreateObject("Level");
        levelObject.SetActive(false);
        level_ = &levelObject.AddComponent<LevelGenerator>();
        LevelGenerator::Instance = level_;
        engine::Object& paddle = scene.CreateObject("Paddle");
        holder_ = &scene.CreateObject("Balls");
        holder_->SetTag("BallTransform");
        PlayerController& player = paddle.AddComponent<PlayerController>();
        player.ballT = holder_;
        player.inactiveBallsT = &scene.CreateObject("ParkedBalls");
        BuildWalls();
        BuildGrid();
        for (int i = 0; i < flying; ++i) balls_.push_back(&MakeBall(i));
        scene.RunPendingStarts();
        Reset();
    }
    ~HardLevel() { engine_.RemoveSystem(world_); }

    void Step() {
        engine_.GetScene().RunFixedUpdates();
        world_.PhysicsStep(engine::Time::kFixedDeltaTime);
    }

    // Every brick standing again and every ball below the grid heading up.
    void Reset() {
        level_->colorCellsList.clear();
        for (engine::Object* brick : bricks_) {
            brick->SetActive(true);
            level_->colorCellsList.emplace_back(brick);
        }
        level_->destroyedCellsCount = 0;
        for (engine::Object* ball : balls_) {
            ball->SetActive(true);
            ball->GetTransform().SetParent(&holder_->GetTransform());
            ball->GetTransform().SetPosition({random_.Range(-50.0f, 50.0f), random_.Range(-62.0f, -30.0f)});
            engine::Vec2 direction =
                engine::Vec2{random_.Range(-2.0f, 2.0f), random_.Range(1.0f, 4.0f)}.Normalized();
            ball->GetComponent<engine::Rigidbody2D>()->SetVelocity(direction * kHardSpeed);
        }
        Step();
    }

    int Broken() const { return level_->destroyedCellsCount; }
    int BodyCount() const { return world_.BodyCount(); }

private:
    void MakeWall(engine::Vec2 at, engine::Vec2 size) {
        engine::Object& wall = engine_.GetScene().CreateObject("Wall");
        wall.SetTag("Wall");
        wall.GetTransform().SetPosition(at);
        wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
    }

    void BuildWalls() {
        MakeWall({-kHalfWidth, 0}, {4, 400});
        MakeWall({kHalfWidth, 0}, {4, 400});
        MakeWall({0, kHalfHeight}, {400, 4});
        MakeWall({0, -kHalfHeight}, {400, 4});
    }

    void BuildGrid() {
        engine::Scene& scene = engine_.GetScene();
        const float left = -kGrid * kSpacing / 2;
        for (int x = 0; x < kGrid; ++x) {
            for (int y = 0; y < kGrid; ++y) {
                engine::Object& brick = scene.CreateObject("Cell");
                brick.SetTag("Cell");
                brick.SetLayer(8);
                brick.GetTransform().SetPosition({left + x * kSpacing, -18 + y * kSpacing});
                brick.AddComponent<engine::BoxCollider2D>().SetSize({kSpacing, kSpacing});
                bricks_.push_back(&brick);
            }
        }
    }

    engine::Object& MakeBall(int index) {
        engine::Object& ball =
            engine_.GetScene().CreateObject("Ball_" + std::to_string(index), &holder_->GetTransform());
        ball.SetTag("Ball");
        ball.SetLayer(kBallLayer);
        ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
        auto& body = ball.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0);
        ball.AddComponent<Ball>().speed = kHardSpeed;
        return ball;
    }

    engine::ScopedRandom seeded_{20261222};
    engine::Engine engine_;
    engine::PhysicsWorld world_;
    engine::SeededRandom random_{20261222};
    LevelGenerator* level_ = nullptr;
    engine::Object* holder_ = nullptr;
    std::vector<engine::Object*> bricks_;
    std::vector<engine::Object*> balls_;
};

void BM_HardLevelBallStep(benchmark::State& state) {
    HardLevel level(static_cast<int>(state.range(0)));
    std::vector<double> samples;
    int sinceReset = 0;
    int64_t broken = 0;
    for (auto _ : state) {
        if (sinceReset++ == kStepsBetweenResets) {
            broken += level.Broken();
            level.Reset();
            sinceReset = 1;
        }
        auto start = std::chrono::steady_clock::now();
        level.Step();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    broken += level.Broken();
    std::sort(samples.begin(), samples.end());
    size_t p99 = std::min(samples.size() - 1, samples.size() * 99 / 100);
    state.counters["p99_ms"] = samples.empty() ? 0.0 : samples[p99] * 1e3;
    state.counters["broken_per_step"] = static_cast<double>(broken) / samples.size();
    state.counters["box2d_bodies"] = level.BodyCount();
}
BENCHMARK(BM_HardLevelBallStep)
    ->Arg(1)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->MinTime(2.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
