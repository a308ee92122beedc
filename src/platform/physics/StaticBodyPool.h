#pragma once
// StaticBodyPool: where the shapes of colliders without a Rigidbody2D live, as fixtures of a few
// shared static Box2D bodies placed at the origin (the shapes are in world metres). Box2D walks
// every body each step, so 10,000 bricks as 10,000 bodies would cost a quarter of a millisecond a
// step for nothing; and removing a fixture walks its body's fixture and contact lists, so no
// holder carries more than kFixturesPerBody of them. Internal to the physics module.

#include <box2d/box2d.h>

#include <vector>

namespace engine {

class StaticBodyPool {
public:
    static constexpr int kFixturesPerBody = 32;

    explicit StaticBodyPool(b2World& world) : world_(world) {}
    StaticBodyPool(const StaticBodyPool&) = delete;
    StaticBodyPool& operator=(const StaticBodyPool&) = delete;

    // The world must not be stepping. The def's shape is in world metres.
    b2Fixture* Add(const b2FixtureDef& def);
    void Remove(b2Fixture* fixture);

private:
    struct Holder {
        b2Body* body;
        int count;
    };

    b2World& world_;
    std::vector<Holder> holders_;
    std::vector<int> withRoom_;  // holders below kFixturesPerBody; each listed once
};

}  // namespace engine
