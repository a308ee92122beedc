#pragma once
// Test helpers for the physics tests: an engine with a physics world plugged in, builders for
// balls and boxes, and ContactLog, a component that records every contact hook it receives.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"

namespace engine::physics_tests {

// Records the hooks an object receives. `onEnter` and `onTrigger` run after recording, so a test
// can react the way a game component would (break the brick, park the ball).
class ContactLog : public Component {
public:
    struct Entry {
        std::string kind;  // "enter", "exit" or "trigger"
        std::string other;
        Vec2 normal;
        int contactCount = 0;
        Vec2 point;
        Vec2 relativeVelocity;
        Vec2 ownVelocity;  // the receiver's body velocity as the hook runs
    };

    std::vector<Entry> entries;
    std::function<void(const Collision2D&)> onEnter;
    std::function<void(Collider2D&)> onTrigger;

    void OnCollisionEnter(const Collision2D& c) override {
        Record("enter", c);
        if (onEnter) onEnter(c);
    }
    void OnCollisionExit(const Collision2D& c) override { Record("exit", c); }
    void OnTriggerEnter(Collider2D& other) override {
        entries.push_back({"trigger", other.GetObject().Name(), {}, 0, {}, {}, OwnVelocity()});
        if (onTrigger) onTrigger(other);
    }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const Entry& e : entries) n += e.kind == kind ? 1 : 0;
        return n;
    }
    const Entry* First(const std::string& kind) const {
        for (const Entry& e : entries) {
            if (e.kind == kind) return &e;
        }
        return nullptr;
    }

private:
    void Record(const char* kind, const Collision2D& c) {
        entries.push_back({kind, c.object->Name(), c.Normal(), c.contactCount, c.contacts[0].point,
                           c.relativeVelocity, OwnVelocity()});
    }
    Vec2 OwnVelocity() const {
        auto* body = GetObject().GetComponent<Rigidbody2D>();
        return body ? body->Velocity() : Vec2{};
    }
};

class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() { engine.AddSystem(world); }
    ~PhysicsScene() override { engine.RemoveSystem(world); }

    Scene& GetScene() { return engine.GetScene(); }

    // A dynamic ball with a ContactLog, flying at `velocity` units/s.
    Object& MakeBall(Vec2 at, Vec2 velocity, float radius = 0.25f, const std::string& name = "Ball") {
        Object& ball = GetScene().CreateObject(name);
        ball.GetTransform().SetPosition(at);
        ball.AddComponent<Rigidbody2D>().SetVelocity(velocity);
        ball.AddComponent<CircleCollider2D>().SetRadius(radius);
        ball.AddComponent<ContactLog>();
        return ball;
    }

    // A static box (brick or wall) with a ContactLog, optionally under `parent`.
    Object& MakeBox(Vec2 at, Vec2 size, const std::string& name = "Box", Transform* parent = nullptr) {
        Object& box = GetScene().CreateObject(name, parent);
        box.GetTransform().SetPosition(at);
        box.AddComponent<BoxCollider2D>().SetSize(size);
        box.AddComponent<ContactLog>();
        return box;
    }

    static ContactLog& Log(Object& o) { return *o.GetComponent<ContactLog>(); }
    static Rigidbody2D& Body(Object& o) { return *o.GetComponent<Rigidbody2D>(); }
    static Vec2 At(Object& o) { return o.GetTransform().Position().XY(); }

    // Physics steps without the rest of the frame: exact step counts.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) world.PhysicsStep(Time::kFixedDeltaTime);
    }

    Engine engine;
    PhysicsWorld world;
};

}  // namespace engine::physics_tests
