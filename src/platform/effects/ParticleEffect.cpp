/*
 * Simulates and draws a set of short-lived squares around the middle of a UI element. Play and
 * Update work out how many particles are due and Emit rolls their starting values; Update ages and
 * moves them, and Draw turns those still alive into tinted quads. Positions are kept relative to
 * the element, so particles in flight follow it when it moves.
 */
#include "platform/effects/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteMesh.h"
#include "platform/time/Time.h"

namespace engine {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;

}  // namespace

void ParticleEffect::Describe(ComponentDescriptor<ParticleEffect>& d) {
    d.Field("sprite", &ParticleEffect::sprite)
        .Field("color", &ParticleEffect::color)
        .Field("colors", &ParticleEffect::colors)
        .Field("burst", &ParticleEffect::burst)
        .Field("rate", &ParticleEffect::rate)
        .Field("duration", &ParticleEffect::duration)
        .Field("loop", &ParticleEffect::loop)
        .Field("playOnEnable", &ParticleEffect::playOnEnable)
        .Field("emitArea", &ParticleEffect::emitArea)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("speed", &ParticleEffect::speed)
        .Field("direction", &ParticleEffect::direction)
        .Field("spread", &ParticleEffect::spread)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("size", &ParticleEffect::size)
        .Field("spin", &ParticleEffect::spin)
        .Field("fadeOut", &ParticleEffect::fadeOut)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("seed", &ParticleEffect::seed)
        .Field("raycastTarget", &ParticleEffect::raycastTarget)
        .Method("Play", &ParticleEffect::Play)
        .Method("Stop", &ParticleEffect::Stop)
        .Method("Clear", &ParticleEffect::Clear)
        .Method("Hide", &ParticleEffect::Hide)
        .Method("Emit", &ParticleEffect::Emit);
}

// Puts the ends in order first, so a pair authored backwards or a negative `spin` still gives a
// valid range. Seeding happens once, so a second Play continues the random sequence instead of
// repeating it.
float ParticleEffect::Between(Vec2 range) {
    if (!seeded_) {
        random_ = SeededRandom(seed);
        seeded_ = true;
    }
    return random_.Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

void ParticleEffect::Play() {
    emitting_ = true;
    emittedFor_ = 0.0f;
    owed_ = 0.0f;
    Emit(burst);
}

void ParticleEffect::Stop() {
    emitting_ = false;
}

void ParticleEffect::Clear() {
    particles_.clear();
}

void ParticleEffect::Hide() {
    Stop();
    Clear();
    GetObject().SetActive(false);
}

void ParticleEffect::Emit(int count) {
    // Particles over the cap are dropped, not owed: with 290 of 300 alive, a call for 30 adds 10.
    // A negative result just skips the loop.
    count = std::min(count, maxParticles - static_cast<int>(particles_.size()));
    for (int i = 0; i < count; ++i) {
        Particle p;
        // All the rolls below draw from one sequence, so reordering them changes what a given seed
        // looks like.
        p.position = {Between({-emitArea.x / 2, emitArea.x / 2}), Between({-emitArea.y / 2, emitArea.y / 2})};
        const float heading = (direction + Between({-spread / 2, spread / 2})) * kDegrees;
        const float launch = Between(speed);
        p.velocity = {std::cos(heading) * launch, std::sin(heading) * launch};
        p.rotation = Between({0, 360});
        p.angularVelocity = Between({-spin, spin});
        // The floor keeps the lifetime Draw divides by above zero.
        p.lifetime = std::max(Between(lifetime), 0.01f);
        p.size = Between(size);
        // With 4 colours a roll of 0.6 gives index 2; the modulo brings a roll of exactly 1 back
        // to index 0.
        p.color = colors.empty()
                      ? Color{}
                      : colors[static_cast<size_t>(Between({0, 1}) * colors.size()) % colors.size()];
        particles_.push_back(p);
    }
}

void ParticleEffect::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEffect::Update() {
    const float dt = Time::DeltaTime();
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // Dead particles go before new ones are emitted, which frees their places under `maxParticles`
    // in the same frame.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;
    emittedFor_ += dt;
    // At 20 per second and 0.016 s frames each frame owes 0.32: the fourth reaches 1.28, emits one
    // particle and carries 0.28 over.
    owed_ += rate * dt;
    const int due = static_cast<int>(owed_);
    owed_ -= static_cast<float>(due);
    Emit(due);
    if (!loop && emittedFor_ >= duration) emitting_ = false;
}

void ParticleEffect::Draw(const UiDrawContext& context) {
    const Vec2 middle = context.node.rect.Center();
    const Color tint = DrawColor();
    for (const Particle& p : particles_) {
        const float left = p.lifetime - p.age;
        // With `fadeOut` 0.3 and a lifetime of 2 s the fade covers the last 0.6 s, so alpha is
        // halved with 0.3 s left.
        const float fade = fadeOut > 0.0f ? std::clamp(left / (fadeOut * p.lifetime), 0.0f, 1.0f) : 1.0f;
        const Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a * fade};
        const float cosR = std::cos(p.rotation * kDegrees), sinR = std::sin(p.rotation * kDegrees);
        const Affine2D place{cosR, sinR, -sinR, cosR, middle.x + p.position.x, middle.y + p.position.y};
        const float half = p.size / 2;
        DrawSpriteQuad(context.batch, sprite, {{-half, -half}, {half, half}}, context.toPixels * place, c);
    }
}

}  // namespace engine
