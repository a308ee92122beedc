#pragma once
// ContactDispatcher: delivers recorded contact events to the components of both objects. Runs
// after Box2D's step with the world unlocked, so handlers may change anything. Internal to the
// physics module.

#include <vector>

#include "platform/physics/ContactRecorder.h"

namespace engine {

class ContactDispatcher {
public:
    // An enter or trigger event is skipped when either collider has been switched off or
    // destroyed since it was recorded (two balls touching one brick in the same step: the first
    // breaks it, the second hears nothing), and so is that pair's exit later. Otherwise each side
    // receives the event while its own collider is still the switched-on one that touched, in
    // the order a then b; an exit needs only the other collider to still exist.
    void Dispatch(const ContactEvent& event);

private:
    struct Pair {
        const Collider2D* a;
        const Collider2D* b;
    };
    // Pairs whose enter was skipped; each waits for its exit, which Box2D always sends (when the
    // shapes part or one of them is removed).
    std::vector<Pair> skipped_;
};

}  // namespace engine
