#pragma once
// Component: behaviour attached to an Object. The engine calls the hooks below; the order they run
// in is the contract every game component relies on:
//
//  - Awake, then OnEnable, per component in order, top-down through the hierarchy, the first time
//    the object becomes active in the hierarchy (for a scene or template: after the whole tree is
//    built and its references are resolved). Later activations call OnEnable only.
//  - Start once per component, before its first Update or FixedUpdate, at the start of the next
//    frame (or physics step) after it was enabled; by then every object of its scene exists.
//  - FixedUpdate every physics step (0.02 s of game time), each step followed by its contact hooks
//    (OnCollisionEnter, OnCollisionExit, OnTriggerEnter) in the order the contacts happened.
//  - Update every frame, after the physics steps.
//  - OnDisable when the component or its object is switched off; children first, in reverse order.
//  - OnDestroy at the end of the frame the object was destroyed in, children first, reverse order.
//  - OnApplicationFocus and OnApplicationPause in the input phase of the frame the system reported
//    the change in, on every live component, top-down.
//  - OnApplicationQuit once when the program ends (Engine::Quit), on every live component, top-down,
//    before the scene is torn down.
//
// Objects created or destroyed during any hook are queued, never undefined: a new object is awake
// at once and starts next frame; a destroyed one lives (and reads as alive) until the frame ends.
//
// What a hook may and may not do:
//  - It may create, destroy, switch on and off any object or component, its own included; and a
//    contact hook may move bodies, change velocities and switch colliders: the physics step is
//    over when contact hooks run, and what they change takes effect in the next step.
//  - It may not run a frame or step the physics world; a physics step asked for from inside a
//    step is logged and ignored.
//  - It may not keep raw pointers across frames: hold a Ref, which reads as null once the target
//    is destroyed. Reaching through a null Ref stops a debug build.
//  - A throw ends that one call only (GuardHook): the error is logged with the object's path,
//    the component's type and the hook; the other components, the rest of the contacts and the
//    frame go on, and the component keeps receiving its hooks.

#include <cstdint>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Ref.h"
#include "platform/time/Duration.h"

namespace engine {

class Object;
class Transform;
class Scene;
class Collider2D;
struct Collision2D;
class ComponentType;
template <typename T>
class ComponentDescriptor;
class RoutineRunner;

enum HookBits : uint32_t {
    kHookUpdate = 1u << 0,
    kHookFixedUpdate = 1u << 1,
};

class Component : public Identity {
public:
    Component() = default;
    ~Component() override;

    Object& GetObject() const { return *object_; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool Enabled() const { return enabled_; }
    // Switching on a component of an active object calls OnEnable (and queues Start); off calls OnDisable.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return live_; }

    // Counts the times this component went live; deferred work started while it was live checks it
    // to know the component has not been switched off since.
    uint32_t LiveEpoch() const { return liveEpoch_; }

    // The type this component was registered under, or null for types built only in code.
    const ComponentType* Type() const { return type_; }

    // Calls the method registered as `method` on this component's type after `wait` of game
    // time. It does not fire once this component is destroyed; the time stands still while paused.
    void Invoke(const std::string& method, GameDuration wait);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnCollisionEnter(const Collision2D&) {}
    virtual void OnCollisionExit(const Collision2D&) {}
    virtual void OnTriggerEnter(Collider2D&) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // The window lost (false) or regained (true) the input focus.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    // The app went to the background (true) or came back (false), as phones report it.
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class Object;
    friend class Scene;

    Object* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    uint32_t hooks_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet: in the scene's hook lists
    uint32_t liveEpoch_ = 0;
    int updateSlot_ = -1;
    int fixedSlot_ = -1;
};

// Which per-frame hooks T overrides; the scene only walks components that have them.
template <typename T>
constexpr uint32_t HookMaskOf() {
    uint32_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) mask |= kHookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>) {
        mask |= kHookFixedUpdate;
    }
    return mask;
}

}  // namespace engine
