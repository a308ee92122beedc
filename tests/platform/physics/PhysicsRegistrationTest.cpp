/*
 * Makes collider and body components by their registered type name, feeds them JSON fields one at
 * a time and checks the result through the getters. Read finds the type, creates a component and
 * calls ReadField per field, passing the fixture's load context, whose path starts the error
 * messages. The components are not attached to an object.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Reads scene-file fields into a component made by the registry, as the scene loader does.
class PhysicsRegistration : public ::testing::Test {
protected:
    // T must be the class registered under `type`: the downcast is unchecked, so a mismatch would
    // be undefined behaviour, not a failed test. The caller owns the result.
    template <typename T>
    std::unique_ptr<T> Read(const char* type, const nlohmann::json& fields) {
        const ComponentType* t = ComponentRegistry::Instance().Find(type);
        if (!t) ADD_FAILURE() << type << " is not registered";
        std::unique_ptr<Component> made = t->Create();
        for (const auto& [field, value] : fields.items()) t->ReadField(*made, field, value, ctx);
        return std::unique_ptr<T>(static_cast<T*>(made.release()));
    }

    Engine engine;
    // Declared after `engine` because members are initialised in order and this one takes the
    // engine's scene.
    LoadContext ctx{engine.GetScene(), "assets/templates/Ball.json"};
};

TEST_F(PhysicsRegistration, CollidersAndBodiesReadTheirAuthoredFields) {
    auto circle = Read<CircleCollider2D>("CircleCollider2D", {{"radius", 0.3},
                                                              {"offset", {0.1, 0.2}},
                                                              {"isTrigger", true},
                                                              {"friction", 0.5},
                                                              {"restitution", 0.8}});
    EXPECT_FLOAT_EQ(circle->Radius(), 0.3f);
    EXPECT_EQ(circle->Offset(), (Vec2{0.1f, 0.2f}));
    EXPECT_TRUE(circle->IsTrigger());
    EXPECT_FLOAT_EQ(circle->Friction(), 0.5f);
    EXPECT_FLOAT_EQ(circle->Restitution(), 0.8f);

    // Only the size is given, so friction 0 and restitution 1 below are the values a box has when
    // the file leaves them out.
    auto box = Read<BoxCollider2D>("BoxCollider2D", {{"size", {0.9, 0.45}}});
    EXPECT_EQ(box->Size(), (Vec2{0.9f, 0.45f}));
    EXPECT_FLOAT_EQ(box->Friction(), 0.0f) << "arcade defaults";
    EXPECT_FLOAT_EQ(box->Restitution(), 1.0f);

    // The body type is stored as a number, 1 for Kinematic, and gravityScale is an integer here
    // that must still read as a float.
    auto body = Read<Rigidbody2D>("Rigidbody2D", {{"bodyType", 1},
                                                  {"mass", 2.5},
                                                  {"gravityScale", 0},
                                                  {"fixedRotation", false},
                                                  {"continuous", false},
                                                  {"simulated", false}});
    EXPECT_EQ(body->GetBodyType(), BodyType::Kinematic);
    EXPECT_FLOAT_EQ(body->Mass(), 2.5f);
    EXPECT_FLOAT_EQ(body->GravityScale(), 0.0f);
    EXPECT_FALSE(body->FixedRotation());
    EXPECT_FALSE(body->Continuous());
    EXPECT_FALSE(body->Simulated());
}

TEST_F(PhysicsRegistration, BadValuesNameTheFileAndField) {
    try {
        Read<CircleCollider2D>("CircleCollider2D", {{"radius", "big"}});
        FAIL() << "no error";
    } catch (const LoadError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "assets/templates/Ball.json: CircleCollider2D.radius: expected a number, got \"big\"");
    }
    // A box has no radius field, and an unknown field is an error instead of being ignored.
    EXPECT_THROW(Read<BoxCollider2D>("BoxCollider2D", {{"radius", 1}}), LoadError);
}

}  // namespace
}  // namespace engine
