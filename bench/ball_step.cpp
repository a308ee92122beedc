// One physics step of a Hard level with the game's own balls: a 100x100 grid of breakable bricks
// 0.8 units apart in the level's brick list, walls around a 108x132 play area, and 1 to 1000
// balls at 110 units/s carrying the Ball component. Each iteration runs what the engine runs per
// step: every Ball's FixedUpdate (speed keeping, stalled-ball check), the Box2D step, and the
// contact dispatch into Ball::OnCollisionEnter/Exit (bounce correction, brick breaking with the
// list removal). The bottom wall bounces here, so the number of balls in flight holds. The world
// is solved the way the game's scene asks (its PhysicsSettings: substeps, continuous).
//
// BM_RawBox2DBallStep is the same world written straight against Box2D, the least a hand-made
// game would do: the same shapes in the same shared static bodies, one listener recording which
// bricks were struck, those fixtures destroyed after the step and every ball's speed restored.
// The ratio of the two means is the engine's and the game's overhead; BM_StepRatioToRawBox2D
// steps both worlds in turn and reports it (`ratio`). Every benchmark counts the heap
// allocations a step makes (`allocs_per_step`); the engine's also report the time its grid solver
// takes per ball per step (`solver_ns_per_ball`).
//
// BM_TightLoopBallStep is the floor for that solver: the same balls swept with the same exact
// swept-circle test in a tight loop over plain arrays (the balls' state side by side, one flag per
// brick in a uniform grid whose cells are the bricks), breaking what they touch at once.
// BM_SolverRatioToTightLoop runs the engine's level and the loop in turn and reports
// `solver_ns_per_ball`, `tight_ns_per_ball` and their ratio `tight_ratio`.
// Reports the mean in ms per step, with p99_ms and the bricks broken per step as counters.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "AllocationCount.h"
#include "BrickGrid.h"
#include "SceneSolving.h"
#include "game/level/LevelGenerator.h"
#include "game/play/Ball.h"
#include "game/play/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SweptCircle.h"
#include "platform/random/ScopedRandom.h"
#include "platform/random/SeededRandom.h"
#include "platform/time/Time.h"

namespace {

using _0_Quarrion::Scripts::Ball;
using _0_Quarrion::Scripts::LevelGenerator;
using _0_Quarrion::Scripts::PlayerController;

using bench::kGrid;
using bench::kSpacing;
constexpr float kHalfWidth = 54;
constexpr float kHalfHeight = 66;
constexpr float kHardSpeed = 110;
constexpr int kBallLayer = 9;
constexpr int kStepsBetweenResets = 150;  // 3 s of play, then the bricks come back untimed
constexpr float kMetresPerUnit = 0.5f;    // as the physics module converts
constexpr int kFixturesPerBody = 32;      // as the physics module groups static shapes

// Where ball i starts after a reset: below the grid, heading up, the same in both worlds.
struct Launch {
    engine::Vec2 position;
    engine::Vec2 velocity;
};
Launch NextLaunch(engine::SeededRandom& random) {
    engine::Vec2 position{random.Range(-50.0f, 50.0f), random.Range(-62.0f, -30.0f)};
    engine::Vec2 direction = engine::Vec2{random.Range(-2.0f, 2.0f), random.Range(1.0f, 4.0f)}.Normalized();
    return {position, direction * kHardSpeed};
}

engine::Vec2 BrickPosition(int x, int y) {
    const float left = -kGrid * kSpacing / 2;
    return {left + x * kSpacing, -18 + y * kSpacing};
}

const engine::Vec2 kWalls[4][2] = {{{-kHalfWidth, 0}, {4, 400}},
                                   {{kHalfWidth, 0}, {4, 400}},
                                   {{0, kHalfHeight}, {400, 4}},
                                   {{0, -kHalfHeight}, {400, 4}}};

class HardLevel {
public:
    // `parked` more balls wait switched off, as the pool keeps them.
    explicit HardLevel(int flying, int parked = 0) {
        engine_.AddSystem(world_);
        bench::SolveAsTheScene(world_);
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
        for (int i = 0; i < parked; ++i) MakeBall(flying + i).SetActive(false);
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
        bench::StandAllBricks(*level_, bricks_);
        for (engine::Object* ball : balls_) {
            ball->SetActive(true);
            ball->GetTransform().SetParent(&holder_->GetTransform());
            const Launch launch = NextLaunch(random_);
            ball->GetTransform().SetPosition(launch.position);
            ball->GetComponent<engine::Rigidbody2D>()->SetVelocity(launch.velocity);
        }
        Step();
    }

    int Broken() const { return level_->destroyedCellsCount; }
    int BodyCount() const { return world_.BodyCount(); }
    int Flying() const { return static_cast<int>(balls_.size()); }
    double SolverSeconds() const { return world_.GridSolverSeconds(); }

private:
    void MakeWall(engine::Vec2 at, engine::Vec2 size) {
        engine::Object& wall = engine_.GetScene().CreateObject("Wall");
        wall.SetTag("Wall");
        wall.GetTransform().SetPosition(at);
        wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
    }

    void BuildWalls() {
        for (const auto& wall : kWalls) MakeWall(wall[0], wall[1]);
    }

    void BuildGrid() { bricks_ = bench::BuildBrickGrid(engine_.GetScene(), BrickPosition); }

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

b2Vec2 Metres(engine::Vec2 units) {
    return {units.x * kMetresPerUnit, units.y * kMetresPerUnit};
}

// The same level with nothing between the benchmark and Box2D.
class RawLevel : public b2ContactListener {
public:
    explicit RawLevel(int flying) : solving_(bench::SceneSolving()) {
        world_.SetContinuousPhysics(solving_.continuous);
        world_.SetContactListener(this);
        for (const auto& wall : kWalls) {
            b2BodyDef def;
            def.position = Metres(wall[0]);
            b2PolygonShape box;
            box.SetAsBox(wall[1].x * kMetresPerUnit / 2, wall[1].y * kMetresPerUnit / 2);
            AddFixture(*world_.CreateBody(&def), box);
        }
        const b2BodyDef holderDef;
        for (int x = 0; x < kGrid; ++x) {
            for (int y = 0; y < kGrid; ++y) {
                if (bricks_.size() % kFixturesPerBody == 0) holders_.push_back(world_.CreateBody(&holderDef));
                Brick brick{holders_.back(), {}, nullptr};
                brick.shape.SetAsBox(kSpacing * kMetresPerUnit / 2, kSpacing * kMetresPerUnit / 2,
                                     Metres(BrickPosition(x, y)), 0);
                bricks_.push_back(brick);
            }
        }
        for (int i = 0; i < flying; ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            def.bullet = true;
            b2CircleShape circle;
            circle.m_radius = 0.4f * kMetresPerUnit;
            b2Body* body = world_.CreateBody(&def);
            b2FixtureDef fixture;
            fixture.shape = &circle;
            fixture.density = 1;
            fixture.friction = 0;
            fixture.restitution = 1;
            fixture.restitutionThreshold = 0.05f;
            fixture.filter.groupIndex = -1;  // balls pass through balls
            fixture.userData.pointer = kNotABrick;
            body->CreateFixture(&fixture);
            balls_.push_back(body);
        }
        Reset();
    }

    void Step() {
        for (b2Body* ball : balls_) {
            b2Vec2 v = ball->GetLinearVelocity();
            float length = v.Length();
            if (length > 0.00001f) ball->SetLinearVelocity((kHardSpeed * kMetresPerUnit / length) * v);
        }
        for (int i = 0; i < solving_.substeps; ++i)
            world_.Step(engine::Time::kFixedDeltaTime / solving_.substeps, 8, 3);
        for (b2Fixture* struck : struck_) {
            auto index = static_cast<size_t>(struck->GetUserData().pointer);
            if (!bricks_[index].fixture) continue;
            bricks_[index].holder->DestroyFixture(struck);
            bricks_[index].fixture = nullptr;
            ++broken_;
        }
        struck_.clear();
    }

    void Reset() {
        for (size_t i = 0; i < bricks_.size(); ++i) {
            Brick& brick = bricks_[i];
            if (brick.fixture) continue;
            b2FixtureDef def;
            def.shape = &brick.shape;
            def.friction = 0;
            def.restitution = 1;
            def.restitutionThreshold = 0.05f;
            def.userData.pointer = i;
            brick.fixture = brick.holder->CreateFixture(&def);
        }
        for (b2Body* ball : balls_) {
            const Launch launch = NextLaunch(random_);
            ball->SetTransform(Metres(launch.position), 0);
            ball->SetLinearVelocity(Metres(launch.velocity));
        }
        struck_.clear();
        Step();
        broken_ = 0;
    }

    int Broken() const { return broken_; }
    int BodyCount() const { return world_.GetBodyCount(); }

    void BeginContact(b2Contact* contact) override {
        for (b2Fixture* fixture : {contact->GetFixtureA(), contact->GetFixtureB()}) {
            if (fixture->GetUserData().pointer != kNotABrick) struck_.push_back(fixture);
        }
    }

private:
    static constexpr uintptr_t kNotABrick = ~uintptr_t{0};

    struct Brick {
        b2Body* holder;
        b2PolygonShape shape;
        b2Fixture* fixture;
    };

    void AddFixture(b2Body& body, const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.friction = 0;
        def.restitution = 1;
        def.userData.pointer = kNotABrick;
        body.CreateFixture(&def);
    }

    bench::StepSolving solving_;
    b2World world_{b2Vec2{0, 0}};
    engine::SeededRandom random_{20261222};
    std::vector<b2Body*> holders_;
    std::vector<Brick> bricks_;
    std::vector<b2Body*> balls_;
    std::vector<b2Fixture*> struck_;
    int broken_ = 0;
};

// The same level as the least a hand-written grid solver would do: balls in plain arrays, one flag
// per brick in a grid whose cells are the bricks, each ball swept along its step against the walls
// and the standing bricks of the cells its path covers with the engine's exact swept-circle test,
// the touches of one moment taken together, then set off, reflected and on with the rest of the
// step; a touched brick goes at once.
class TightLoop {
public:
    explicit TightLoop(int flying)
        : x_(static_cast<size_t>(flying)),
          y_(x_.size()),
          vx_(x_.size()),
          vy_(x_.size()),
          standing_(static_cast<size_t>(kGrid * kGrid)) {
        for (int i = 0; i < 4; ++i)
            walls_[i] = {kWalls[i][0] - kWalls[i][1] * 0.5f, kWalls[i][0] + kWalls[i][1] * 0.5f};
        Reset();
    }

    void Step() {
        for (size_t i = 0; i < x_.size(); ++i) Move(i);
    }

    void Reset() {
        std::fill(standing_.begin(), standing_.end(), uint8_t{1});
        for (size_t i = 0; i < x_.size(); ++i) {
            const Launch launch = NextLaunch(random_);
            x_[i] = launch.position.x;
            y_[i] = launch.position.y;
            vx_[i] = launch.velocity.x;
            vy_[i] = launch.velocity.y;
        }
        Step();
        broken_ = 0;
    }

    int Broken() const { return broken_; }
    int BodyCount() const { return 0; }

private:
    static constexpr float kRadius = 0.4f;
    static constexpr float kSkin = 2 * engine::kTouchSlop;
    static constexpr float kSameMoment = 1e-5f;
    static constexpr int kMaxTouches = 8;

    struct Hit {
        int brick;  // -1: a wall
        engine::Bounds2D box;
        engine::Vec2 normal;
        float depth;
    };

    static int CellOf(float v, float origin) { return static_cast<int>(std::floor((v - origin) / kSpacing)); }
    static engine::Bounds2D BrickBox(int x, int y) {
        const engine::Vec2 centre = BrickPosition(x, y);
        const engine::Vec2 half{kSpacing / 2, kSpacing / 2};
        return {centre - half, centre + half};
    }

    // `area`: the path's bounding box grown by the radius and skin; a box outside it is missed.
    void Consider(int brick, const engine::Bounds2D& box, const engine::Bounds2D& area, engine::Vec2 from,
                  engine::Vec2 path, float& best) {
        if (box.min.x > area.max.x || area.min.x > box.max.x || box.min.y > area.max.y ||
            area.min.y > box.max.y)
            return;
        const auto hit = engine::SweepCircle(from, path, kRadius, box);
        if (!hit || hit->t > best + kSameMoment ||
            (hit->depth == 0 && engine::Vec2::Dot(path, hit->normal) >= 0))
            return;
        if (hit->t < best - kSameMoment) {
            best = hit->t;
            hitCount_ = 0;
        }
        if (hitCount_ < kMaxHits) hits_[hitCount_++] = {brick, box, hit->normal, hit->depth};
    }

    void Move(size_t i) {
        engine::Vec2 centre{x_[i], y_[i]};
        engine::Vec2 velocity{vx_[i], vy_[i]};
        const engine::Vec2 origin = BrickPosition(0, 0) - engine::Vec2{kSpacing / 2, kSpacing / 2};
        float left = 1;
        for (int touches = 0; touches < kMaxTouches && left > 0; ++touches) {
            const engine::Vec2 path = velocity * (engine::Time::kFixedDeltaTime * left);
            const engine::Vec2 to = centre + path;
            const engine::Vec2 reach{kRadius + kSkin, kRadius + kSkin};
            const engine::Bounds2D area{
                engine::Vec2{std::min(centre.x, to.x), std::min(centre.y, to.y)} - reach,
                engine::Vec2{std::max(centre.x, to.x), std::max(centre.y, to.y)} + reach};
            const int x0 = std::max(0, CellOf(area.min.x, origin.x));
            const int x1 = std::min(kGrid - 1, CellOf(area.max.x, origin.x));
            const int y0 = std::max(0, CellOf(area.min.y, origin.y));
            const int y1 = std::min(kGrid - 1, CellOf(area.max.y, origin.y));
            float best = 2;
            hitCount_ = 0;
            for (int w = 0; w < 4; ++w) Consider(-1, walls_[w], area, centre, path, best);
            for (int x = x0; x <= x1; ++x) {
                for (int y = y0; y <= y1; ++y) {
                    const int brick = x * kGrid + y;
                    if (standing_[static_cast<size_t>(brick)])
                        Consider(brick, BrickBox(x, y), area, centre, path, best);
                }
            }
            if (hitCount_ == 0) {
                centre += path;
                break;
            }
            centre += path * best;
            engine::Vec2 sum;
            float depth = 0;
            for (int h = 0; h < hitCount_; ++h) {
                sum += hits_[h].normal;
                depth = std::max(depth, hits_[h].depth);
            }
            const float length = sum.Length();
            const engine::Vec2 normal = length > 0 ? sum / length : -velocity.Normalized();
            centre += normal * depth;
            for (int h = 0; h < hitCount_; ++h) {
                const engine::Vec2 nearest = engine::ClosestPointOnBox(centre, hits_[h].box);
                const float gap = (centre - nearest).Length() - kRadius;
                if (gap < kSkin) centre += hits_[h].normal * (kSkin - gap);
                const int brick = hits_[h].brick;
                if (brick >= 0 && standing_[static_cast<size_t>(brick)]) {
                    standing_[static_cast<size_t>(brick)] = 0;
                    ++broken_;
                }
            }
            const float into = engine::Vec2::Dot(velocity, normal);
            if (into < 0) velocity -= normal * (2 * into);
            left *= 1 - best;
        }
        x_[i] = centre.x;
        y_[i] = centre.y;
        vx_[i] = velocity.x;
        vy_[i] = velocity.y;
    }

    static constexpr int kMaxHits = 8;
    std::vector<float> x_, y_, vx_, vy_;
    std::vector<uint8_t> standing_;  // brick x * kGrid + y, as the grid is built
    engine::Bounds2D walls_[4];
    Hit hits_[kMaxHits];
    int hitCount_ = 0;
    engine::SeededRandom random_{20261222};
    int broken_ = 0;
};

// Times single steps of `Level`, putting the bricks back every 3 s of play.
template <typename Level>
void TimeSteps(benchmark::State& state, Level& level) {
    std::vector<double> samples;
    int sinceReset = 0;
    int64_t broken = 0;
    uint64_t allocations = 0;
    constexpr bool kHasSolver = requires {
        level.SolverSeconds();
    };
    double solverSeconds = 0;
    for (auto _ : state) {
        if (sinceReset++ == kStepsBetweenResets) {
            broken += level.Broken();
            level.Reset();
            sinceReset = 1;
        }
        const uint64_t allocatedBefore = bench::AllocationCount();
        double solverBefore = 0;
        if constexpr (kHasSolver) solverBefore = level.SolverSeconds();
        auto start = std::chrono::steady_clock::now();
        level.Step();
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += bench::AllocationCount() - allocatedBefore;
        if constexpr (kHasSolver) solverSeconds += level.SolverSeconds() - solverBefore;
        state.SetIterationTime(seconds);
        samples.push_back(seconds);
    }
    broken += level.Broken();
    std::sort(samples.begin(), samples.end());
    size_t p99 = std::min(samples.size() - 1, samples.size() * 99 / 100);
    state.counters["p99_ms"] = samples.empty() ? 0.0 : samples[p99] * 1e3;
    state.counters["broken_per_step"] = static_cast<double>(broken) / samples.size();
    state.counters["box2d_bodies"] = level.BodyCount();
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / samples.size();
    if constexpr (kHasSolver)
        state.counters["solver_ns_per_ball"] =
            solverSeconds * 1e9 / static_cast<double>(samples.size()) / level.Flying();
}

// Three seconds of play of `level` from a reset: the seconds its steps took.
template <typename Level>
double PlayTimed(Level& level) {
    level.Reset();
    double seconds = 0;
    for (int i = 0; i < kStepsBetweenResets; ++i) {
        auto start = std::chrono::steady_clock::now();
        level.Step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return seconds;
}

// The same, counting only the seconds the engine's grid solver took.
double PlaySolverTimed(HardLevel& level) {
    level.Reset();
    const double before = level.SolverSeconds();
    for (int i = 0; i < kStepsBetweenResets; ++i) level.Step();
    return level.SolverSeconds() - before;
}

// Two plays in turn each iteration (each with its caches warm, as in its own benchmark), so the
// ratio of their means is taken in one run under the same conditions.
struct InTurn {
    double first = 0;   // seconds, all iterations
    double second = 0;  // seconds, all iterations
    int64_t steps = 0;  // of each
};
template <typename First, typename Second>
InTurn PlayInTurn(benchmark::State& state, First first, Second second) {
    InTurn total;
    for (auto _ : state) {
        const double a = first();
        const double b = second();
        total.first += a;
        total.second += b;
        total.steps += kStepsBetweenResets;
        state.SetIterationTime(a + b);
    }
    return total;
}

// Both worlds in turn, three seconds of play of each per iteration: engine_ms / raw_ms is the
// counter `ratio`.
void BM_StepRatioToRawBox2D(benchmark::State& state) {
    const int flying = static_cast<int>(state.range(0));
    HardLevel engineLevel(flying);
    RawLevel rawLevel(flying);
    const InTurn t = PlayInTurn(
        state, [&] { return PlayTimed(engineLevel); }, [&] { return PlayTimed(rawLevel); });
    const auto steps = static_cast<double>(t.steps);
    state.counters["engine_ms"] = t.first * 1e3 / steps;
    state.counters["raw_ms"] = t.second * 1e3 / steps;
    state.counters["ratio"] = t.second > 0 ? t.first / t.second : 0.0;
    state.counters["engine_ns_per_ball"] = t.first * 1e9 / steps / flying;
}

// The engine's level and the tight loop in turn, three seconds of play of each per iteration:
// the grid solver's time per ball per step against the loop's, measured in the same run.
void BM_SolverRatioToTightLoop(benchmark::State& state) {
    const int flying = static_cast<int>(state.range(0));
    HardLevel engineLevel(flying);
    TightLoop tightLoop(flying);
    const InTurn t = PlayInTurn(
        state, [&] { return PlaySolverTimed(engineLevel); }, [&] { return PlayTimed(tightLoop); });
    const double perBallStep = 1e9 / static_cast<double>(t.steps) / flying;
    state.counters["solver_ns_per_ball"] = t.first * perBallStep;
    state.counters["tight_ns_per_ball"] = t.second * perBallStep;
    state.counters["tight_ratio"] = t.second > 0 ? t.first / t.second : 0.0;
}

void BM_HardLevelBallStep(benchmark::State& state) {
    HardLevel level(static_cast<int>(state.range(0)));
    TimeSteps(state, level);
}
void BM_RawBox2DBallStep(benchmark::State& state) {
    RawLevel level(static_cast<int>(state.range(0)));
    TimeSteps(state, level);
}
void BM_TightLoopBallStep(benchmark::State& state) {
    TightLoop level(static_cast<int>(state.range(0)));
    TimeSteps(state, level);
}
// One ball in flight while the whole pool of 1000 waits switched off.
void BM_OneBallFullPool(benchmark::State& state) {
    HardLevel level(1, 1000);
    TimeSteps(state, level);
}

void Sizes(benchmark::internal::Benchmark* bench) {
    bench->Arg(1)->Arg(100)->Arg(500)->Arg(1000)->MinTime(2.0)->UseManualTime()->Unit(
        benchmark::kMillisecond);
}
BENCHMARK(BM_HardLevelBallStep)->Apply(Sizes);
BENCHMARK(BM_RawBox2DBallStep)->Apply(Sizes);
BENCHMARK(BM_TightLoopBallStep)->Apply(Sizes);
BENCHMARK(BM_StepRatioToRawBox2D)->Arg(1000)->MinTime(6.0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolverRatioToTightLoop)->Arg(1000)->MinTime(6.0)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneBallFullPool)->MinTime(2.0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
