// Balls moved by the grid solver (PhysicsWorld::SetGridCircles): exact touches against static
// boxes at any speed, the contacts the hooks receive, and what never happens (tunnelling, a ball
// in a gap narrower than itself, a switched-off brick struck).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/core/Object.h"

namespace engine::physics_tests {
namespace {

// A ball is exactly as wide as a brick, so a ball meeting a brick face to face touches it when
// their centres are 0.8 apart. Most start positions and expected contacts below follow from that
// distance.
constexpr float kBrick = 0.8f;
constexpr float kRadius = 0.4f;

Vec2 Heading(float degrees, float speed) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    return {std::cos(radians) * speed, std::sin(radians) * speed};
}

// Clamping the point to the box gives the box's nearest point. A point inside the box is its own
// nearest point and yields 0, so a ball centre that sank into a brick fails a check against
// kRadius.
float DistanceToBox(Vec2 p, const Bounds2D& box) {
    const Vec2 nearest{std::clamp(p.x, box.min.x, box.max.x), std::clamp(p.y, box.min.y, box.max.y)};
    return (p - nearest).Length();
}

class GridSolverScene : public PhysicsScene {
protected:
    // Switched on before a test makes its first ball, so the balls of these tests start out under
    // the grid solver.
    GridSolverScene() { world.SetGridCircles(true); }

    Object& Ball(Vec2 at, Vec2 velocity, const std::string& name = "Ball") {
        return MakeBall(at, velocity, kRadius, name);
    }
    // A brick that breaks when struck, as the game's balls break them.
    Object& Breakable(Vec2 at, const std::string& name = "Brick") {
        Object& brick = MakeBox(at, {kBrick, kBrick}, name);
        // The brick goes inactive while the step is still handing out contacts, so tests using
        // this also cover a collider vanishing in mid-step.
        Log(brick).onEnter = [&brick](const Collision2D&) { brick.SetActive(false); };
        return brick;
    }
    // The walls of a square room, `half` units from its middle to each inner face, made of bricks.
    std::vector<Object*> BrickRoom(float half) {
        std::vector<Object*> bricks;
        const int perSide = static_cast<int>(std::ceil((2 * half + 2 * kBrick) / kBrick));
        for (int i = 0; i <= perSide; ++i) {
            // The rows start one brick before the inner corner and run past the opposite one,
            // which leaves the corners closed. For half = 10 the centres go from -10.8 to about
            // 10.8 in steps of 0.8, at 10.4 from the middle, so the inner faces lie at 10.
            const float along = -half - kBrick + i * kBrick;
            const float out = half + kBrick / 2;
            for (Vec2 at : {Vec2{along, out}, Vec2{along, -out}, Vec2{out, along}, Vec2{-out, along}})
                bricks.push_back(&MakeBox(at, {kBrick, kBrick}, "Wall"));
        }
        return bricks;
    }
};

TEST_F(GridSolverScene, BallsLeaveBox2DAndKeepTheirBodies) {
    Object& ball = Ball({0, 0}, {3, 0});
    world.SyncTransforms();
    // Counted while the grid solver owns the ball. The count must stay the same through the steps
    // and grow by one when the ball is handed back, although the ball's Rigidbody2D reports being
    // in the world all along.
    const int box2dBodies = world.BodyCount();
    EXPECT_TRUE(Body(ball).IsInWorld());
    Step(10);
    EXPECT_NEAR(At(ball).x, 0.6f, 1e-5f);
    EXPECT_EQ(world.BodyCount(), box2dBodies);
    world.SetGridCircles(false);
    EXPECT_EQ(world.BodyCount(), box2dBodies + 1) << "back in Box2D";
    Step(10);
    // Ten more steps of 0.02 s at 3 units/s add another 0.6, so the velocity survived the change
    // of solver.
    EXPECT_NEAR(At(ball).x, 1.2f, 1e-4f);
}

// The world keeps the time its grid solver has taken, for the benchmarks to divide: it grows
// with each step the solver moves balls in, and not once the balls are Box2D's again.
TEST_F(GridSolverScene, TheSolversTimeGrowsOnlyWithItsSteps) {
    Ball({0, 0}, {3, 0});
    EXPECT_EQ(world.GridSolverSeconds(), 0.0);
    Step(5);
    const double solved = world.GridSolverSeconds();
    EXPECT_GT(solved, 0.0);
    world.SetGridCircles(false);
    Step(5);
    EXPECT_EQ(world.GridSolverSeconds(), solved);
}

// Where the ball is struck, with what normal, and how it leaves: one step of 0.02 s each.
struct StrikeCase {
    const char* what;
    Vec2 from;
    Vec2 velocity;
    std::vector<Vec2> bricks;                          // named Brick0, Brick1, ...
    std::vector<std::pair<std::string, Vec2>> struck;  // each brick with the normal it was struck with
    // Velocity after the step; its length must equal that of the incoming velocity, since bounces
    // lose no speed.
    Vec2 leaving;
};

void PrintTo(const StrikeCase& c, std::ostream* os) {
    *os << c.what;
}

class GridSolverStrikes : public GridSolverScene, public ::testing::WithParamInterface<StrikeCase> {};

TEST_P(GridSolverStrikes, StrikeAndReflection) {
    const StrikeCase& c = GetParam();
    for (size_t i = 0; i < c.bricks.size(); ++i)
        MakeBox(c.bricks[i], {kBrick, kBrick}, "Brick" + std::to_string(i));
    Object& ball = Ball(c.from, c.velocity);
    // One step only: at 50 units/s the ball covers one unit per axis, enough to reach the bricks
    // and start back.
    Step();
    std::vector<std::string> struck, expected;
    for (const auto& [name, normal] : c.struck) expected.push_back(name);
    for (const auto& e : Log(ball).entries) {
        if (e.kind != "enter") continue;
        struck.push_back(e.other);
        // An unexpected extra strike has no normal to compare with. Its name is already recorded,
        // so the list comparison after the loop still fails on it.
        if (struck.size() > c.struck.size()) continue;
        const Vec2 normal = c.struck[struck.size() - 1].second;
        EXPECT_NEAR(e.normal.x, normal.x, 1e-4f) << e.other;
        EXPECT_NEAR(e.normal.y, normal.y, 1e-4f) << e.other;
        EXPECT_NEAR(e.relativeVelocity.x, c.velocity.x, 1e-3f) << "the velocity as it struck";
        // The brick is looked up by name, so the numbered names given above must stay unique
        // within the scene.
        Object* brick = GetScene().Find(e.other);
        ASSERT_NE(brick, nullptr);
        EXPECT_NEAR(DistanceToBox(e.point, brick->GetComponent<Collider2D>()->Bounds()), 0, 1e-3f)
            << "the point is on the struck surface";
    }
    EXPECT_EQ(struck, expected);
    EXPECT_NEAR(Body(ball).Velocity().x, c.leaving.x, 1e-3f);
    EXPECT_NEAR(Body(ball).Velocity().y, c.leaving.y, 1e-3f);
    EXPECT_NEAR(Body(ball).Velocity().Length(), c.velocity.Length(), 1e-3f);
}

// Each component of a unit vector along a diagonal, about 0.707, for the corner strike's normal.
const float kD = std::sqrt(0.5f);

// In the flush row the ball needs 0.012 s to rise from y = -1.1 to contact at -0.8, and by then x
// has gone from -0.99 to -0.39. The seam is at -0.4, so the ball is just under Brick1 and must
// meet its flat face. In the pocket both walls are reached at (0, 0), where the diagonal brick's
// corner is still 0.566 away, beyond the radius, so it is not listed.
INSTANTIATE_TEST_SUITE_P(
    Table, GridSolverStrikes,
    ::testing::Values(
        StrikeCase{"a face", {0, -1}, {0, 50}, {{0, 0}}, {{"Brick0", {0, -1}}}, {0, -50}},
        StrikeCase{"a face, slanting", {-0.3f, -1}, {20, 50}, {{0, 0}}, {{"Brick0", {0, -1}}}, {20, -50}},
        StrikeCase{"a corner along the diagonal",
                   {-1.2f, -1.2f},
                   {50, 50},
                   {{0, 0}},
                   {{"Brick0", {-kD, -kD}}},
                   {-50, -50}},
        StrikeCase{"the far side of the grid's last brick",
                   {1.6f, 0},
                   {-50, 0},
                   {{-0.8f, 0}, {0, 0}},
                   {{"Brick1", {1, 0}}},
                   {50, 0}},
        StrikeCase{"exactly between two bricks: both, straight back",
                   {0.4f, -1},
                   {0, 50},
                   {{0, 0}, {0.8f, 0}},
                   {{"Brick0", {0, -1}}, {"Brick1", {0, -1}}},
                   {0, -50}},
        StrikeCase{"next to a seam of a flush row: the face, not the neighbour's corner",
                   {-0.99f, -1.1f},
                   {50, 25},
                   {{-0.8f, 0}, {0, 0}, {0.8f, 0}},
                   {{"Brick1", {0, -1}}},
                   {50, -25}},
        StrikeCase{
            "starting in contact, moving in", {0, -0.8f}, {0, 50}, {{0, 0}}, {{"Brick0", {0, -1}}}, {0, -50}},
        StrikeCase{"starting in contact, moving out", {0, -0.8f}, {0, -50}, {{0, 0}}, {}, {0, -50}},
        StrikeCase{"into a pocket: two walls at once, straight back",
                   {-0.5f, -0.5f},
                   {50, 50},
                   {{0.8f, 0}, {0, 0.8f}, {0.8f, 0.8f}},
                   {{"Brick0", {-1, 0}}, {"Brick1", {0, -1}}},
                   {-50, -50}}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores. Different descriptions must
        // also stay different after the replacement, or the names would clash.
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Up to a thousand units a step, at every half degree: no ball ever leaves a room of 0.8-unit
// bricks, or reaches into one of them.
class GridSolverSweep : public GridSolverScene, public ::testing::WithParamInterface<float> {};

TEST_P(GridSolverSweep, NoBallTunnelsAtAnyAngle) {
    const float speed = GetParam();
    constexpr float kHalf = 10;
    std::vector<Object*> walls = BrickRoom(kHalf);
    std::vector<Object*> balls;
    // The 720 headings half a degree apart make a full turn. The small offsets, up to 0.06 in x
    // and 0.04 in y, vary the starting points so that the paths do not all leave from one spot.
    for (int i = 0; i < 720; ++i)
        balls.push_back(&Ball({0.01f * (i % 7), -0.01f * (i % 5)}, Heading(i * 0.5f, speed)));
    for (int step = 0; step < 60; ++step) {
        Step();
        for (Object* ball : balls) {
            const Vec2 p = At(*ball);
            // A ball touching a wall has its centre at 10 - 0.4 = 9.6. Positions are read after
            // each step, and the first one beyond that limit ends the test.
            ASSERT_LE(std::max(std::fabs(p.x), std::fabs(p.y)), kHalf - kRadius + 1e-3f)
                << "step " << step << ", " << ball->Name() << " at " << p.x << ", " << p.y;
        }
    }
    for (Object* ball : balls) {
        // Even the slowest balls travel 25 * 1.2 = 30 units, while the farthest point a centre can
        // reach, a corner, is under 14 away, so each ball must have struck something.
        EXPECT_GE(Log(*ball).Count("enter"), 1);
        // The tolerance grows with the speed, because float rounding does: 0.0025 at 25 units/s, 5
        // at 50000.
        EXPECT_NEAR(Body(*ball).Velocity().Length(), speed, speed * 1e-4f);
    }
}

// At 0.02 s a step these speeds make 0.5, 2.2, 20 and 1000 units per step, from less than a
// brick's width to many crossings of the room.
INSTANTIATE_TEST_SUITE_P(Speeds, GridSolverSweep, ::testing::Values(25.0f, 110.0f, 1000.0f, 50000.0f));

// Two bricks 0.7 apart: a ball 0.8 across never gets between them, from any angle or place; a
// gap of 0.9 lets the same ball through.
TEST_F(GridSolverScene, NoBallEntersAGapNarrowerThanItself) {
    for (float gap : {0.7f, 0.9f}) {
        SCOPED_TRACE(gap);
        // Half the gap plus half a brick from the middle puts the inner faces at -gap/2 and gap/2.
        Object& left = MakeBox({-(gap + kBrick) / 2, 0}, {kBrick, kBrick}, "Left");
        Object& right = MakeBox({(gap + kBrick) / 2, 0}, {kBrick, kBrick}, "Right");
        int through = 0;
        for (int i = 0; i <= 40; ++i) {
            // Headings run from 60 to 120 degrees. Even at 60 degrees from x = 0.2 the centre is
            // only at x = 0.89 when it reaches contact height y = -0.8, still below the right
            // brick, whose outer edge is at 1.15 or more. No ball can slip round the outside and
            // be counted as through.
            const float degrees = 60 + i * 1.5f;
            for (float x : {-0.2f, 0.0f, 0.2f}) {
                Object& ball = Ball({x, -2}, Heading(degrees, 110));
                for (int step = 0; step < 6; ++step) {
                    Step();
                    const Vec2 p = At(ball);
                    for (Object* brick : {&left, &right}) {
                        ASSERT_GE(DistanceToBox(p, brick->GetComponent<Collider2D>()->Bounds()),
                                  kRadius - 1e-3f)
                            << degrees << " degrees from " << x;
                    }
                }
                // Above this height the ball is clear of the bricks' top faces, so it has come out
                // on the other side.
                if (At(ball).y > kBrick / 2 + kRadius) ++through;
                GetScene().Destroy(ball);
                // Flushed at once so that each ball flies alone, with no earlier one left in the
                // scene.
                engine.GetScene().FlushDestroyed();
            }
        }
        if (gap < 2 * kRadius) {
            EXPECT_EQ(through, 0);
        } else {
            // The wider gap is the counter-check: if no ball got through here either, the zero for
            // the narrow gap would prove nothing.
            EXPECT_GT(through, 0);
        }
        GetScene().Destroy(left);
        GetScene().Destroy(right);
        // The bricks for the next gap overlap the places of these, so these must be gone before
        // the loop goes round.
        engine.GetScene().FlushDestroyed();
    }
}

TEST_F(GridSolverScene, SwitchedOffBricksAreNeverStruck) {
    std::vector<Object*> row;
    for (int i = 0; i < 5; ++i) row.push_back(&Breakable({(i - 2) * kBrick, 0}, "Brick" + std::to_string(i)));
    // Leaves only the bricks at x = -1.6 and 1.6, with an opening from -1.2 to 1.2 for the ball at
    // x = 0.
    for (int off : {1, 2, 3}) row[off]->SetActive(false);
    Object& through = Ball({0, -2}, {0, 50}, "Through");
    Object& struck = Ball({-1.6f, -2}, {0, 50}, "Struck");
    Step(10);
    EXPECT_EQ(Log(through).Count("enter"), 0);
    EXPECT_GT(At(through).y, 2.0f) << "straight through the gap the brick left";
    ASSERT_EQ(Log(struck).Count("enter"), 1);
    EXPECT_EQ(Log(struck).First("enter")->other, "Brick0");
    EXPECT_FALSE(row[0]->ActiveSelf());
    // A brick broken in a hook is gone for the next ball at once, in the same step too.
    Object& second = Ball({-1.6f, -1}, {0, 50}, "Second");
    Step(10);
    EXPECT_EQ(Log(second).Count("enter"), 0);
    EXPECT_GT(At(second).y, 2.0f);
}

TEST_F(GridSolverScene, ContactsOfAStepComeInTheOrderTheyHappened) {
    std::vector<std::string> order;
    Object& lateBrick = MakeBox({-3, 0}, {kBrick, kBrick}, "LateBrick");
    Object& earlyBrick = MakeBox({3, 0}, {kBrick, kBrick}, "EarlyBrick");
    // 50 units/s is one unit a step: the first ball reaches its brick 0.8 into the step, the
    // second, made after it, 0.2 into it.
    Object& late = Ball({-3, -0.8f - 0.8f}, {0, 50}, "Late");
    Object& early = Ball({3, -0.8f - 0.2f}, {0, 50}, "Early");
    for (Object* o : {&lateBrick, &earlyBrick, &late, &early})
        Log(*o).onEnter = [&order, o](const Collision2D& c) {
            order.push_back(o->Name() + "<" + c.object->Name());
        };
    Step();
    // Contacts are sorted by time within the step, not by the order the balls were made. Within
    // one contact the brick hears before the ball.
    EXPECT_EQ(order, (std::vector<std::string>{"EarlyBrick<Early", "Early<EarlyBrick", "LateBrick<Late",
                                               "Late<LateBrick"}));
}

// A ball's second touch in a step comes at its own moment, after another ball's touch between
// its two: "Twice" strikes Above 0.2 into the step and Below 0.6 into it, "Once" its brick at 0.5.
TEST_F(GridSolverScene, ABallsSecondTouchInAStepComesAtItsOwnMoment) {
    std::vector<std::string> order;
    MakeBox({0, 1}, {kBrick, kBrick}, "Above");
    MakeBox({0, -1}, {kBrick, kBrick}, "Below");
    MakeBox({5, 1.3f}, {kBrick, kBrick}, "Far");
    Object& twice = Ball({0, 0}, {0, 50}, "Twice");
    Object& once = Ball({5, 0}, {0, 50}, "Once");
    for (Object* ball : {&twice, &once})
        Log(*ball).onEnter = [&order, ball](const Collision2D& c) {
            order.push_back(ball->Name() + "<" + c.object->Name());
        };
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"Twice<Above", "Once<Far", "Twice<Below"}));
}

// After a touch the ball is set off the struck face by the solver's skin, 2e-4 units, at any
// speed: the contact point it reports, a skin beyond the centre's distance, lies on the face.
TEST_F(GridSolverScene, AStruckBallIsSetOffTheFaceByTheSkin) {
    constexpr float kFace = -kBrick / 2;
    constexpr float kSkinTolerance = 5e-5f;
    for (float speed : {50.0f, 1000.0f, 50000.0f}) {
        SCOPED_TRACE(speed);
        Object& brick = MakeBox({0, 0}, {kBrick, kBrick}, "Brick");
        Object& ball = Ball({0.1f, -1}, {0, speed});
        Step();
        ASSERT_EQ(Log(ball).Count("enter"), 1);
        EXPECT_NEAR(Log(ball).First("enter")->point.y, kFace, kSkinTolerance);
        GetScene().Destroy(ball);
        GetScene().Destroy(brick);
        engine.GetScene().FlushDestroyed();
    }
}

TEST_F(GridSolverScene, APairPartsTheStepAfterOrAtOnceWhenTheBrickGoes) {
    Object& wall = MakeBox({0, 0}, {kBrick, kBrick}, "Wall");
    Object& ball = Ball({0, -1}, {0, 50});
    Step();
    EXPECT_EQ(Log(ball).Count("enter"), 1);
    EXPECT_EQ(Log(wall).Count("enter"), 1);
    // The ball has already bounced away to y = -1.6 by the end of this step, yet the exit is held
    // back until the next one.
    EXPECT_EQ(Log(ball).Count("exit"), 0);
    Step();
    EXPECT_EQ(Log(ball).Count("exit"), 1);
    EXPECT_EQ(Log(wall).Count("exit"), 1);

    Object& brick = Breakable({3, 0});
    Object& other = Ball({3, -1}, {0, 50}, "Other");
    Step();
    EXPECT_EQ(Log(other).Count("enter"), 1);
    EXPECT_EQ(Log(other).Count("exit"), 1) << "the brick switched off in the hook: the contact ends with it";
    EXPECT_EQ(Log(brick).Count("exit"), 0) << "a switched-off brick hears nothing";
}

// A ball shaken between two walls a fifth of a unit wider than itself strikes each twice a step:
// each wall's contact begins once and ends once, never begun twice without an end between.
TEST_F(GridSolverScene, AWallStruckAgainWhileInContactBeginsOnlyOnce) {
    Object& left = MakeBox({-1, 0}, {1, 10}, "Left");
    Object& right = MakeBox({1, 0}, {1, 10}, "Right");
    Object& ball = Ball({0, 0}, {37, 0.5f});  // across the gap nearly four times a step
    Step();
    EXPECT_EQ(Log(left).Count("enter"), 1);
    EXPECT_EQ(Log(right).Count("enter"), 1);
    EXPECT_EQ(Log(ball).Count("enter"), 2);
    for (int step = 0; step < 30; ++step) {
        Step();
        for (Object* wall : {&left, &right}) {
            const int open = Log(*wall).Count("enter") - Log(*wall).Count("exit");
            ASSERT_TRUE(open == 0 || open == 1) << wall->Name() << " at step " << step << ": " << open;
        }
    }
    EXPECT_GT(Log(left).Count("enter"), 1) << "the ball leaves and strikes again";
}

TEST_F(GridSolverScene, TheKinematicPaddleIsMetWhereItStands) {
    Object& paddle = GetScene().CreateObject("Paddle");
    paddle.GetTransform().SetPosition({0, -5});
    paddle.AddComponent<BoxCollider2D>().SetSize({6, 1});
    paddle.AddComponent<Rigidbody2D>().SetBodyType(BodyType::Kinematic);
    Object& ball = Ball({4, 3}, {0, -50});
    // After two steps the ball is at y = 1, still above the paddle's height. The paddle covers x
    // from -3 to 3 and the ball comes down at x = 4, so without the move it would miss.
    Step(2);
    EXPECT_EQ(Log(ball).Count("enter"), 0);
    paddle.GetTransform().SetPosition({4, -5});  // the finger drags it under the ball
    // The paddle's top is at -4.5, so contact comes with the centre at -4.1, 5.1 units further
    // down: in the sixth of these eight steps.
    Step(8);
    ASSERT_EQ(Log(ball).Count("enter"), 1);
    EXPECT_EQ(Log(ball).First("enter")->other, "Paddle");
    EXPECT_GT(Body(ball).Velocity().y, 0.0f);
    EXPECT_GE(At(ball).y, -4.5f + kRadius - 1e-3f);
}

TEST_F(GridSolverScene, ATriggerOverlapIsReportedOnceToBoth) {
    Object& key = GetScene().CreateObject("Key");
    key.GetTransform().SetPosition({0, 2});
    auto& circle = key.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.5f);
    circle.SetTrigger(true);
    // Added by hand because this object is built directly and not by the MakeBox helper.
    key.AddComponent<ContactLog>();
    Object& ball = Ball({0, 0}, {0, 20});
    // At 0.4 units a step the ball overlaps the key, centres less than 0.9 apart, for several
    // steps in a row, yet each side may hear of it only once.
    Step(30);
    EXPECT_EQ(Log(ball).Count("trigger"), 1);
    EXPECT_EQ(Log(key).Count("trigger"), 1);
    EXPECT_EQ(Log(ball).Count("enter"), 0) << "a trigger never bounces";
    EXPECT_GT(At(ball).y, 4.0f);
}

TEST_F(GridSolverScene, ForcesAndGravityMoveTheBallAsBox2DWould) {
    Object& ball = Ball({0, 0}, {0, 0});
    world.SyncTransforms();
    Body(ball).AddForce({0, 100});  // mass 1: 2 units/s after one 0.02 s step
    Step();
    EXPECT_NEAR(Body(ball).Velocity().y, 2.0f, 1e-5f);
    Step();
    EXPECT_NEAR(Body(ball).Velocity().y, 2.0f, 1e-5f) << "a force lasts one step";
    world.SetGravity({0, -10});
    Step();
    // Gravity takes 10 * 0.02 = 0.2 off the speed in one step, from 2.0 to 1.8.
    EXPECT_NEAR(Body(ball).Velocity().y, 1.8f, 1e-5f);
}

// The solver keeps each ball's measured size between steps: a new radius, or a new scale of the
// ball or of what carries it, is what the next step sweeps.
TEST_F(GridSolverScene, ABallsNewSizeIsMetAtTheNextStep) {
    struct Case {
        const char* what;
        std::function<void(Object& ball, Object& holder)> grow;
    };
    const Case cases[] = {
        {"its radius", [](Object& ball, Object&) { ball.GetComponent<CircleCollider2D>()->SetRadius(1.2f); }},
        {"its scale",
         [](Object& ball, Object&) {
             ball.GetTransform().SetLocalScale({3, 3, 1});
         }},
        {"its holder's scale",
         [](Object&, Object& holder) {
             holder.GetTransform().SetLocalScale({3, 3, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object& holder = GetScene().CreateObject(std::string("Holder ") + c.what);
        holder.GetTransform().SetPosition({98.7f, 0});
        Object& wall = MakeBox({100, 2}, {1, 20}, std::string("Wall ") + c.what);
        Object& ball = Ball({98.7f, 0}, {0, 1});
        ball.GetTransform().SetParent(&holder.GetTransform());
        Step(3);
        ASSERT_EQ(Log(ball).Count("enter"), 0) << "0.4 from the ball to the wall's face";
        c.grow(ball, holder);
        Step();
        EXPECT_EQ(Log(ball).Count("enter"), 1) << "a radius of 1.2 reaches into the wall";
        GetScene().Destroy(holder);
        GetScene().Destroy(wall);
        engine.RunFrames(1, 0.0);
    }
}

}  // namespace
}  // namespace engine::physics_tests
