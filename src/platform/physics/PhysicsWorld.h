#pragma once
// PhysicsWorld: the game's 2D physics, Box2D 2.4.1 behind our own types. Plugged into the frame as
// an EngineSystem: each physics step it brings bodies and shapes up to date with their transforms,
// steps Box2D once, writes moving bodies back into their transforms and then calls the contact
// hooks (OnCollisionEnter, OnCollisionExit, OnTriggerEnter) in the order the contacts happened.
// Rigidbody2D and Collider2D components join the world that is Current() when they switch on.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Vector.h"
#include "platform/physics/PhysicsLayers.h"

class b2World;
class b2Body;

namespace engine {

class Collider2D;
class Rigidbody2D;
class Object;
class Transform;
class ContactRecorder;
class ContactDispatcher;
class StaticBodyPool;
class GridSolver;

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null: nothing was hit
    Vec2 point;                      // world units
    Vec2 normal;                     // of the surface hit, pointing back toward the ray's origin side
    float distance = 0.0f;           // from the origin, world units

    explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld : public EngineSystem, private TransformWatcher {
public:
    // Becomes Current() until destroyed (the previous world is current again after that). Add it
    // to the engine with engine.AddSystem(world), and remove it before destroying it.
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world colliders and bodies join when they switch on, or null.
    static PhysicsWorld* Current();

    // One physics step of `seconds` (the engine passes the fixed 0.02 s): sync, step, write
    // back, dispatch. Handlers called from here may switch objects on or off, move them, destroy
    // them and create new bodies; events whose objects have been switched off or destroyed in
    // the meantime are skipped. Not re-entrant: never call it from a contact hook.
    void PhysicsStep(float seconds) override;

    // Applies every pending change now: new and switched-on colliders, moved, scaled or
    // re-parented transforms. Runs before each step and before each query; call it directly to
    // take the cost of a large change (a freshly built brick grid) outside a step.
    void SyncTransforms();

    // World units per second squared; (0, 0) by default, the game drives every ball itself.
    Vec2 Gravity() const { return gravity_; }
    void SetGravity(Vec2 gravity);

    // How a step is solved. By default one Box2D step with time-of-impact solving, so nothing
    // fast tunnels. A scene whose fastest body moves less per substep than its thinnest shape
    // plus its own width can instead take several plain substeps: the time-of-impact pass costs
    // far more than the substeps once hundreds of bodies fly. Contacts of all substeps are
    // dispatched together after the last one.
    int Substeps() const { return substeps_; }
    void SetSubsteps(int substeps);
    bool Continuous() const;
    void SetContinuous(bool continuous);
    // Off by default. On, every dynamic body whose one collider is a solid circle (the balls) is
    // moved by the grid solver instead of Box2D: swept exactly against the static boxes (bricks,
    // walls) and the boxes on other bodies (the paddle), at any speed, through everything else
    // (other moving bodies, which the game's layers keep apart from balls anyway). Its contacts
    // reach the same hooks. Such bodies are not found by the queries below. Set it before the
    // level is built; switching it rebuilds every body and shape.
    bool GridCircles() const { return gridCircles_; }
    void SetGridCircles(bool on);

    PhysicsLayers& Layers() { return layers_; }
    const PhysicsLayers& Layers() const { return layers_; }

    // Every switched-on collider on the layers of `layerMask` whose shape touches or reaches into
    // the circle; a box whose bounding box overlaps the circle but whose shape does not is left
    // out. Triggers included. The pointers stay valid until their objects are destroyed (at the
    // end of the frame); switching the colliders off while walking the result is fine.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius,
                                              uint32_t layerMask = PhysicsLayers::kAllLayers);
    // A switched-on collider whose shape contains `point`, or null.
    Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = PhysicsLayers::kAllLayers);
    // The nearest collider crossed by the ray from `origin` along `direction` within `distance`.
    // A zero direction or a distance that is not positive hits nothing.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance,
                         uint32_t layerMask = PhysicsLayers::kAllLayers);

    // Some body in the world is awake and has a velocity: the next step will move it.
    bool AnythingMoves() const;

    // Diagnostics: Box2D bodies (the shared holders of static shapes included) and shapes. With
    // GridCircles on, a solid unturned static box is Box2D's shape only once a body that Box2D
    // moves is on a layer that collides with the box's (a pickup and the bottom wall, say): the
    // grid alone holds the bricks the balls break.
    int BodyCount() const;
    int ShapeCount() const;
    // Diagnostics: the steady-clock seconds the grid solver's steps have taken, all steps together
    // (what a benchmark divides by balls and steps).
    double GridSolverSeconds() const { return gridSolverSeconds_; }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    struct TrackedCollider {
        Collider2D* collider;
        const Object* object;
        int layer;              // object layer the fixture carries
        bool dirty;             // build before the next step
        bool followsTransform;  // a static shape: rebuilt when its transform moves
        bool moved;             // its transform moved since the shape was built
    };
    struct TrackedBody {
        Rigidbody2D* body;
        const Transform* transform;
        uint64_t version;  // transform version the body was placed or written back at
    };

    // Swap-removes the entry at `slot`, telling the entry moved into its place where it now lives.
    template <typename Entry, typename Owner>
    static void RemoveSlot(std::vector<Entry>& entries, int& slot, Owner* Entry::*owner);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void MarkDirty(Collider2D& collider);
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    // The body's transform now matches its Box2D body.
    void BodyPlaced(Rigidbody2D& body);

    // A dynamic body on `layer` is moved by Box2D: static boxes on the layers it meets need
    // their copies there from the next sync on.
    void Box2DMovesLayer(int layer) { box2dLayers_ |= PhysicsLayers::MaskOf(layer); }
    // Static boxes on `layer` have copies in Box2D (always, with GridCircles off).
    bool MirrorsLayer(int layer) const {
        return !gridCircles_ || (mirroredLayers_ & PhysicsLayers::MaskOf(layer)) != 0;
    }
    // Gives Box2D its copies of the static boxes a Box2D-moved body could now meet.
    void MirrorNewLayers();

    // Static shapes' transforms are watched, so resting ones cost no look at their transforms.
    void Moved(Transform& transform) override;
    void Watch(Collider2D& collider, bool follow);
    void SyncBodies();
    void SyncColliders();
    // The collider's fixture on a Box2D body was built (on) or destroyed.
    void FixtureOnBody(Collider2D& collider, bool on);
    void WriteBack();
    void Dispatch();

    b2World& B2() { return *world_; }
    GridSolver& Grid() { return *grid_; }

    StaticBodyPool& Statics() { return *statics_; }

    PhysicsLayers layers_;
    Vec2 gravity_;
    std::unique_ptr<ContactRecorder> recorder_;
    std::unique_ptr<ContactDispatcher> dispatcher_;
    std::unique_ptr<b2World> world_;
    std::unique_ptr<StaticBodyPool> statics_;
    std::unique_ptr<GridSolver> grid_;
    std::vector<TrackedCollider> colliders_;
    bool syncPending_ = false;           // some collider is marked dirty or moved
    std::vector<Collider2D*> onBodies_;  // the colliders with fixtures on Box2D's bodies
    std::vector<TrackedBody> bodies_;
    bool inStep_ = false;
    int substeps_ = 1;
    bool gridCircles_ = false;
    uint32_t box2dLayers_ = 0;     // layers of the dynamic bodies Box2D has moved; only grows
    uint32_t mirroredLayers_ = 0;  // layers whose static boxes Box2D holds; only grows
    double gridSolverSeconds_ = 0;
    PhysicsWorld* previous_ = nullptr;
};

}  // namespace engine
