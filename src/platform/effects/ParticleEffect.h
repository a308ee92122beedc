#pragma once
// ParticleEffect: a small burst-and-stream effect drawn on a UI canvas (confetti over a popup,
// sparkles on a reward). Particles start at the middle of the element (spread over `emitArea`),
// fly off in a cone, fall with gravity, spin and fade, and are drawn as tinted quads of one sprite
// through the canvas's sprite batch, so a hundred pieces of confetti cost one draw call.
// Everything runs on game time: a paused game freezes the effect. Its own random source (seeded
// by `seed`) keeps the game's draws the same whether or not an effect is on screen.

#include <cstdint>
#include <vector>

#include "platform/random/SeededRandom.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

class ParticleEffect : public Graphic {
public:
    static void Describe(ComponentDescriptor<ParticleEffect>& d);

    ParticleEffect() { raycastTarget = false; }  // confetti never catches a touch meant for a button

    // Authored fields; ranges are [min, max] pairs.
    Sprite sprite;              // null: plain squares of the particle's colour
    std::vector<Color> colors;  // each particle takes one at random (times `color`); empty: white
    int burst = 30;             // particles emitted at once by Play
    float rate = 0.0f;          // particles per second while emitting, after the burst
    float duration = 1.0f;      // seconds the stream runs after Play
    bool loop = false;          // the stream runs until Stop
    bool playOnEnable = false;  // Play whenever the object is switched on
    Vec2 emitArea{0, 0};        // width and height of the box around the middle they start in
    Vec2 lifetime{1.5f, 2.5f};  // seconds
    Vec2 speed{300, 700};       // canvas units per second
    float direction = 90.0f;    // degrees (90: up)
    float spread = 60.0f;       // the cone's full width in degrees
    float gravity = 900.0f;     // canvas units per second squared, pulling down
    Vec2 size{16, 28};          // canvas units, square
    float spin = 360.0f;        // at most this many degrees per second, either way
    float fadeOut = 0.3f;       // the last part of its life over which a particle fades away
    int maxParticles = 300;
    uint32_t seed = 1;

    // Emits the burst and starts the stream. Restarting while playing adds a new burst.
    void Play();
    // Stops emitting; particles in flight live out their lives.
    void Stop();
    // Removes every particle at once.
    void Clear();
    // Stop, Clear and switch the object off.
    void Hide();
    // Adds `count` particles now (up to maxParticles alive).
    void Emit(int count);

    bool IsEmitting() const { return emitting_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    void OnEnable() override;
    void Update() override;
    void Draw(const UiDrawContext& context) override;

    struct Particle {
        Vec2 position;  // element-local canvas units from the element's middle
        Vec2 velocity;
        float rotation = 0;
        float angularVelocity = 0;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };
    const std::vector<Particle>& Particles() const { return particles_; }

private:
    float Between(Vec2 range);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emittedFor_ = 0.0f;
    float owed_ = 0.0f;  // fractions of a particle carried between frames
    SeededRandom random_;
    bool seeded_ = false;  // `seed` is authored after construction: the source takes it at first use
};

}  // namespace engine
