/*
 * Checks the particle effect by counting and measuring its particles after a known stretch of game
 * time. The fixture builds effects with fixed settings on elements of a UI scene; each test
 * adjusts a few fields, calls Play or Emit, runs frames and looks at the particles. Later tests
 * cover random numbers, drawing and touches. Time scale and random seed are shared state outside
 * the effect, so a test that changes them has to mind what follows.
 */
#include <gtest/gtest.h>

#include "platform/effects/ParticleEffect.h"
#include "platform/random/Random.h"
#include "platform/render/RenderSupport.h"
#include "platform/time/Time.h"
#include "platform/ui/UiScene.h"

namespace engine {
namespace {

class ParticleEffectTest : public testing::UiScene {
protected:
    // Gives an effect with a burst of 40 that all live exactly 1 s, since both ends of the
    // lifetime range are equal; that makes the counts in the tests predictable. The scene object
    // owns the effect.
    ParticleEffect& Confetti(const std::string& name = "Confetti") {
        ParticleEffect& effect =
            Element(name, nullptr, {0, 0}, {100, 100}).GetObject().AddComponent<ParticleEffect>();
        effect.burst = 40;
        effect.lifetime = {1.0f, 1.0f};
        effect.colors = {{1, 0, 0, 1}};
        return effect;
    }
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
};

TEST_F(ParticleEffectTest, PlayBurstsThenEveryParticleLivesItsLifetimeOnGameTime) {
    ParticleEffect& effect = Confetti();
    EXPECT_FALSE(effect.IsAlive());
    effect.Play();
    // The burst is there as soon as Play returns, before a frame has run.
    EXPECT_EQ(effect.ParticleCount(), 40);
    RunSeconds(0.5);
    EXPECT_EQ(effect.ParticleCount(), 40);
    Time::SetTimeScale(0.0f);  // paused: nothing moves or dies
    const Vec2 before = effect.Particles()[0].position;
    // Three times the lifetime, so particles ageing on unscaled time would be gone.
    RunSeconds(3);
    EXPECT_EQ(effect.ParticleCount(), 40);
    EXPECT_EQ(effect.Particles()[0].position, before);
    // The scale is global and has to be 1 again for the particles to age, and for whatever runs
    // next.
    Time::SetTimeScale(1.0f);
    // 0.5 s before the pause and 0.6 s after it make 1.1 s, past the lifetime of 1 s.
    RunSeconds(0.6);
    EXPECT_EQ(effect.ParticleCount(), 0);
    EXPECT_FALSE(effect.IsAlive());
}

TEST_F(ParticleEffectTest, TheStreamRunsForItsDurationOrUntilStoppedWhenLooping) {
    ParticleEffect& effect = Confetti();
    effect.burst = 0;
    effect.rate = 60;
    effect.duration = 0.5f;
    // Longer than the test runs, so no particle dies and the count equals the number emitted: 60 a
    // second for 0.5 s is 30. The tolerance of 1 allows for frame steps.
    effect.lifetime = {10, 10};
    effect.Play();
    RunSeconds(2);
    EXPECT_NEAR(effect.ParticleCount(), 30, 1);
    EXPECT_FALSE(effect.IsEmitting());

    ParticleEffect& looping = Confetti("Looping");
    looping.burst = 0;
    looping.rate = 10;
    looping.loop = true;
    looping.lifetime = {100, 100};
    looping.Play();
    RunSeconds(3);
    EXPECT_TRUE(looping.IsEmitting());
    looping.Stop();
    // 10 a second for 3 s gives about 30; the exact number is kept to show that none is added
    // after Stop.
    const int count = looping.ParticleCount();
    EXPECT_NEAR(count, 30, 1);
    RunSeconds(1);
    EXPECT_EQ(looping.ParticleCount(), count) << "stopped: no more, and those in flight live on";
}

TEST_F(ParticleEffectTest, ParticlesFlyOutInTheirConeAndFallWithGravity) {
    ParticleEffect& effect = Confetti();
    // 90 degrees is straight up, and without spread every particle keeps to x = 0.
    effect.direction = 90;
    effect.spread = 0;
    effect.speed = {500, 500};
    effect.gravity = 1000;
    effect.lifetime = {2, 2};
    effect.Play();
    RunSeconds(0.25);
    for (const auto& p : effect.Particles()) {
        EXPECT_NEAR(p.position.x, 0, 0.01);
        // Without gravity the height would be 500 * 0.25 = 125; gravity takes off about 31,
        // leaving some 94. The speed has dropped from 500 to about 250.
        EXPECT_GT(p.position.y, 50);
        EXPECT_LT(p.velocity.y, 500 - 200);  // 0.25 s of gravity slowed the climb
    }
    RunSeconds(0.9);
    // After 1.15 s the climb of 575 is outweighed by a fall of about 661, so the particle is below
    // its start.
    EXPECT_LT(effect.Particles()[0].position.y, 0) << "and down it comes";
}

TEST_F(ParticleEffectTest, HideStopsClearsAndSwitchesTheObjectOff) {
    ParticleEffect& effect = Confetti();
    // A looping stream would not end by itself, so it is Hide that stops it.
    effect.loop = true;
    effect.rate = 30;
    effect.Play();
    effect.Hide();
    EXPECT_EQ(effect.ParticleCount(), 0);
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_FALSE(effect.GetObject().ActiveSelf());
}

TEST_F(ParticleEffectTest, EmitKeepsToTheLimit) {
    ParticleEffect& effect = Confetti();
    effect.maxParticles = 50;
    effect.Emit(30);
    // Only 20 of these 30 fit under the limit of 50; the rest are dropped.
    effect.Emit(30);
    EXPECT_EQ(effect.ParticleCount(), 50);
}

TEST_F(ParticleEffectTest, ItsDrawsLeaveTheGamesRandomNumbersAloneAndRepeatWithItsSeed) {
    Random::Seed(7);
    const int expected = Random::Range(0, 1000000);
    // Seeding again makes the next draw equal to expected, unless Play takes a number from the
    // game's generator in between.
    Random::Seed(7);
    ParticleEffect& first = Confetti("First");
    first.seed = 42;
    first.Play();
    EXPECT_EQ(Random::Range(0, 1000000), expected);
    ParticleEffect& second = Confetti("Second");
    second.seed = 42;
    second.Play();
    // Equal seeds give equal draws, so the sixth particle of both effects flies alike.
    EXPECT_EQ(first.Particles()[5].velocity, second.Particles()[5].velocity);
}

TEST_F(ParticleEffectTest, AHundredPiecesAreOneDrawCallAroundTheElement) {
    testing::ScopedAssetRoot assets;
    StartDrawing();
    ParticleEffect& effect = Confetti();
    effect.sprite = testing::WhiteSprite();
    effect.burst = 100;
    effect.maxParticles = 100;
    // No speed, gravity or fading, so the pieces stay inside the emit area at full colour while
    // they are measured.
    effect.speed = {0, 0};
    effect.gravity = 0;
    effect.emitArea = {200, 200};
    effect.fadeOut = 0;
    effect.Play();
    engine.RunFrames(1);
    EXPECT_EQ(renderer->LastFrameStats().drawCalls, 1);
    // Two triangles for each of the 100 pieces.
    EXPECT_EQ(renderer->LastFrameStats().triangles, 200);
    // 200 canvas units around the middle are 100 screen pixels: the red sits in the middle.
    const Picture shot = testing::Screenshot(*renderer);
    const IntRect ink = testing::InkBox(shot, [](Color c) { return c.r > 0.5f && c.g < 0.3f; });
    // The bounds are wide because the pieces land at random inside the area and stick out over its
    // edge by part of their own size.
    EXPECT_GT(ink.w, 60);
    EXPECT_LT(ink.w, 130);
    EXPECT_NEAR(ink.x + ink.w / 2.0, 270, 15);
    EXPECT_NEAR(ink.y + ink.h / 2.0, 480, 15);
}

TEST_F(ParticleEffectTest, ConfettiNeverCatchesATouch) {
    Button& under = MakeButton("Under", nullptr, {0, 0});
    (void)under;
    // The effect's element is 100 by 100 around the tapped point, so it would take the tap if it
    // caught touches.
    Confetti().Play();
    Tap({0, 0});
    EXPECT_EQ(pressed, std::vector<std::string>{"Under"});
}

}  // namespace
}  // namespace engine
