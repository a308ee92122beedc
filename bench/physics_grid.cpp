// The physics step on a Hard level: a 100x100 grid of static bricks (0.9 units apart, hung under
// a parent that is moved and rescaled once, as the level builder does) and balls at 100-110
// units/s that switch every brick they touch off. Each iteration is one physics step as the
// engine runs it: FixedUpdate (speed keeping), then the world's sync, Box2D step and dispatch.
// Reports the mean in ms per step, with p99_ms and the bricks broken per step as counters.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/random/SeededRandom.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

constexpr int kGrid = 100;
constexpr float kSpacing = 0.9f;
constexpr float kGridSide = kGrid * kSpacing;
constexpr int kBallLayer = 9;
constexpr int kStepsBetweenResets = 150;  // 3 s of play, then the grid is rebuilt untimed

// The ball's part of the game: constant speed, and a touched brick is broken.
class BreakingBall : public Component {
public:
    float speed = 105.0f;

    void FixedUpdate() override {
        Vec2 v = body_->Velocity();
        if (v.SqrLength() > 1e-10f) body_->SetVelocity(v.Normalized() * speed);
    }
    void OnCollisionEnter(const Collision2D& c) override {
        if (!c.object->CompareTag("Cell")) return;
        c.object->SetActive(false);
        ++broken;
    }
    void Awake() override { body_ = GetObject().GetComponent<Rigidbody2D>(); }

    static inline int64_t broken = 0;

private:
    Rigidbody2D* body_ = nullptr;
};

class Playfield {
public:
    Playfield(int flying, int parked) {
        engine_.AddSystem(world_);
        world_.Layers().SetLayerCollision(kBallLayer, kBallLayer, false);
        BuildWalls();
        BuildGrid();
        for (int i = 0; i < flying + parked; ++i) balls_.push_back(&MakeBall(i));
        for (int i = flying; i < flying + parked; ++i) balls_[i]->SetActive(false);
        flying_ = flying;
        engine_.GetScene().RunPendingStarts();
        Reset();
    }
    ~Playfield() { engine_.RemoveSystem(world_); }

    void Step() {
        engine_.GetScene().RunFixedUpdates();
        world_.PhysicsStep(Time::kFixedDeltaTime);
    }

    // Every brick back and every flying ball below the grid heading up. Called untimed; the step
    // it ends with finds the pairs of thousands of rebuilt shapes, a cost of level start only.
    void Reset() {
        for (Object* brick : bricks_) brick->SetActive(true);
        for (int i = 0; i < flying_; ++i) {
            Object& ball = *balls_[i];
            ball.GetTransform().SetPosition({random_.Range(-44.0f, 44.0f), random_.Range(-75.0f, -50.0f)});
            Vec2 direction = Vec2{random_.Range(-2.0f, 2.0f), random_.Range(1.0f, 4.0f)}.Normalized();
            auto* behaviour = ball.GetComponent<BreakingBall>();
            behaviour->speed = random_.Range(100.0f, 110.0f);
            ball.GetComponent<Rigidbody2D>()->SetVelocity(direction * behaviour->speed);
        }
        Step();
    }

    int BodyCount() const { return world_.BodyCount(); }
    PhysicsWorld& World() { return world_; }

private:
    void MakeWall(Vec2 at, Vec2 size) {
        Object& wall = engine_.GetScene().CreateObject("Wall");
        wall.SetTag("Wall");
        wall.GetTransform().SetPosition(at);
        wall.AddComponent<BoxCollider2D>().SetSize(size);
    }

    void BuildWalls() {
        MakeWall({-47.0f, 0.0f}, {2.0f, 200.0f});
        MakeWall({47.0f, 0.0f}, {2.0f, 200.0f});
        MakeWall({0.0f, 96.0f}, {96.0f, 2.0f});
        MakeWall({0.0f, -96.0f}, {96.0f, 2.0f});
    }

    // Built at the origin, then hung under a parent that is moved and rescaled, like a level.
    void BuildGrid() {
        Scene& scene = engine_.GetScene();
        Object& parent = scene.CreateObject("Level");
        for (int x = 0; x < kGrid; ++x) {
            for (int y = 0; y < kGrid; ++y) {
                Object& brick = scene.CreateObject("Cell");
                brick.SetTag("Cell");
                brick.SetLayer(8);
                brick.GetTransform().SetPosition({x * kSpacing, y * kSpacing});
                brick.AddComponent<BoxCollider2D>().SetSize({kSpacing, kSpacing});
                bricks_.push_back(&brick);
            }
        }
        Step();  // a frame passes between building the grid and placing it
        for (Object* brick : bricks_) brick->GetTransform().SetParent(&parent.GetTransform());
        parent.GetTransform().SetPosition({-kGridSide / 2, 0.0f});
        parent.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }

    Object& MakeBall(int index) {
        Object& ball = engine_.GetScene().CreateObject("Ball_" + std::to_string(index));
        ball.SetTag("Ball");
        ball.SetLayer(kBallLayer);
        ball.AddComponent<Rigidbody2D>();
        ball.AddComponent<CircleCollider2D>().SetRadius(0.3f);
        ball.AddComponent<BreakingBall>();
        return ball;
    }

    Engine engine_;
    PhysicsWorld world_;
    SeededRandom random_{20261222};
    std::vector<Object*> bricks_;
    std::vector<Object*> balls_;
    int flying_ = 0;
};

void RunSteps(benchmark::State& state, int flying, int parked) {
    Playfield field(flying, parked);
    std::vector<double> samples;
    int sinceReset = 0;
    BreakingBall::broken = 0;
    for (auto _ : state) {
        if (sinceReset++ == kStepsBetweenResets) {
            field.Reset();
            sinceReset = 1;
        }
        auto start = std::chrono::steady_clock::now();
        field.Step();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    std::sort(samples.begin(), samples.end());
    size_t p99 = std::min(samples.size() - 1, samples.size() * 99 / 100);
    state.counters["p99_ms"] = samples.empty() ? 0.0 : samples[p99] * 1e3;
    state.counters["broken_per_step"] = static_cast<double>(BreakingBall::broken) / samples.size();
    state.counters["box2d_bodies"] = field.BodyCount();
}

void BM_GridWithBreakingBalls(benchmark::State& state) {
    RunSteps(state, static_cast<int>(state.range(0)), 0);
}
BENCHMARK(BM_GridWithBreakingBalls)
    ->Arg(1)
    ->Arg(100)
    ->Arg(1000)
    ->MinTime(3.0)  // several rebuilds of the grid, so p99 sees the balls arriving in a crowd
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The common case between bursts: one ball in play, the rest of the pool parked (switched off).
void BM_GridOneBallThousandParked(benchmark::State& state) {
    RunSteps(state, 1, 1000);
}
BENCHMARK(BM_GridOneBallThousandParked)->UseManualTime()->Unit(benchmark::kMillisecond);

// What 10,000 resting bricks cost the sync before every step: one look at each transform.
void BM_SyncRestingGrid(benchmark::State& state) {
    Playfield field(0, 0);
    for (auto _ : state) field.World().SyncTransforms();
}
BENCHMARK(BM_SyncRestingGrid)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
