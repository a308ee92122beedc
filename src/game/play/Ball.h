#pragma once
// Ball: one ball in flight. It holds a constant speed, leaves the paddle upward to the side of
// the half it struck, breaks every brick it touches, is nudged off endless straight bounces, and
// goes back to the pool when it reaches the bottom wall or stalls while others fly. Among the last
// bricks of a level, a ball that keeps missing them is bent gently toward one (LastBricksGuide).

#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/render/Sprite.h"

namespace engine {
class Object;
class Rigidbody2D;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class SoundPool;

class Ball : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<Ball>& d);

    engine::Ref<engine::Rigidbody2D> rigidbody;
    float speed = 10;                   // world units per second
    engine::Ref<engine::Object> ballT;  // the holder of the balls in play
    engine::Ref<SoundPool> soundPool;
    std::vector<engine::Sprite> ballSprites;

    void Awake() override;
    // The first ball of a holder goes straight up; every other one picks a random upward path.
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision2D& collision) override;
    // Any ball leaving a contact lets the next hit sound again.
    void OnCollisionExit(const engine::Collision2D& collision) override;
    // A ball flying through a key collects it.
    void OnTriggerEnter(engine::Collider2D& other) override;

    void FireBall();
    void SetRandomTrajectory();

    // v / |v|, or zero for a vector too short to have a direction.
    static engine::Vec2 Normalize(engine::Vec2 v);
    // Degrees from `from` to `to`, positive counter-clockwise, in [-180, 180].
    static float SignedAngle(engine::Vec2 from, engine::Vec2 to);
    // Whether SignedAngle(from, to) lies outside a straight bounce's few degrees either way, as it
    // says, without its acos for all but the angles at the very edge (every bounce asks).
    static bool FartherThanStraight(engine::Vec2 from, engine::Vec2 to);

private:
    // cos of the angle between them, in double; none when either is too short for a direction.
    static std::optional<double> Cosine(engine::Vec2 from, engine::Vec2 to);
    int HolderChildCount() const;
    void Park();
    void PlayHitSound() const;
    void BounceOffPaddle(const engine::Collision2D& collision);
    void BreakStraightBounce(engine::Vec2 normal);
    void BreakCell(engine::Object& cell);

    int restingSteps_ = 0;         // physics steps in a row this ball has stood still
    int bouncesWithoutBrick_ = 0;  // contacts since this ball last broke a brick
};

}  // namespace _0_Quarrion::Scripts
