/*
 * Lets a component reach its object's scene, switch itself on and off, and book delayed calls by
 * method name, all through object_, which starts out null.
 */
#include "platform/core/Component.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace engine {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

Scene& Component::GetScene() const {
    return object_->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Recorded even while the object is inactive, when the scene is not told; live_ then keeps a
    // component from going live or dead twice.
    enabled_ = enabled;
    if (!object_ || !object_->ActiveInHierarchy()) return;
    if (enabled && !live_) {
        GetScene().GoLive(*this);
    } else if (!enabled && live_) {
        GetScene().GoDead(*this);
    }
}

// Cancelling and asking about calls also throw here when the scene has no engine, not just Invoke.
static DelayedCalls& CallsOf(const Component& c) {
    Engine* engine = c.GetScene().GetEngine();
    if (!engine) throw std::logic_error("Component::Invoke needs a scene that runs in an Engine");
    return engine->Calls();
}

void Component::Invoke(const std::string& method, GameDuration wait) {
    CallsOf(*this).Add(*this, method, wait);
}

void Component::CancelInvoke(const std::string& method) {
    CallsOf(*this).Cancel(*this, &method);
}

void Component::CancelInvoke() {
    CallsOf(*this).Cancel(*this, nullptr);
}

bool Component::IsInvoking(const std::string& method) const {
    return CallsOf(*this).Pending(*this, method);
}

}  // namespace engine
