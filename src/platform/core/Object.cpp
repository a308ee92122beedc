/*
 * Keeps an object's effective active state in step with its own flag, its parent's state and the
 * building and destroy flags. SetActive leads to RefreshActivation, which calls Activate or
 * Deactivate when the result changes; these walk the subtree and tell the scene which components
 * go live or dead.
 */
#include "platform/core/Object.h"

#include <stdexcept>
#include <typeindex>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/HookGuard.h"
#include "platform/core/Scene.h"

namespace engine {

const ComponentType* RegisteredTypeOf(std::type_index id) {
    return ComponentRegistry::Instance().FindByTypeId(id);
}

Object::Object(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::SetLayer(int layer) {
    if (layer < 0 || layer > 31) throw std::out_of_range("Object::SetLayer: layer must be 0..31");
    layer_ = layer;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Recorded even under an inactive parent; it takes effect once the parent becomes active.
    activeSelf_ = active;
    RefreshActivation();
}

Component& Object::Attach(std::unique_ptr<Component> component, uint32_t hooks, const ComponentType* type) {
    Component& ref = *component;
    // Set before Awake runs, since the hook may use them. The reference survives growth of the
    // list because the list holds pointers.
    ref.object_ = this;
    ref.hooks_ = hooks;
    ref.type_ = type;
    components_.push_back(std::move(component));
    if (activeInHierarchy_) {
        ref.awoken_ = true;
        GuardHook(ref, "Awake", [&ref] { ref.Awake(); });
        // Awake may have disabled the component, switched the object off or already brought the
        // component live, so all three are checked again.
        if (ref.enabled_ && activeInHierarchy_ && !ref.live_) scene_.GoLive(ref);
    }
    return ref;
}

void Object::RefreshActivation() {
    Transform* parent = transform_.Parent();
    bool shouldBeActive = activeSelf_ && !building_ && !destroyRequested_ &&
                          (parent == nullptr || parent->GetObject().activeInHierarchy_);
    if (shouldBeActive == activeInHierarchy_) return;
    if (shouldBeActive) {
        Activate();
    } else {
        Deactivate();
    }
}

void Object::Activate() {
    // Set before the walk, because children read their parent's flag in RefreshActivation.
    activeInHierarchy_ = true;
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i) {
        Component& c = *components_[i];
        if (!c.awoken_) {
            // Marked before the call, so a hook that toggles the object cannot run Awake twice,
            // and one that throws is not retried.
            c.awoken_ = true;
            GuardHook(c, "Awake", [&c] { c.Awake(); });
        }
        if (c.enabled_ && activeInHierarchy_ && !c.live_) scene_.GoLive(c);
    }
    const auto& children = transform_.Children();
    for (size_t i = 0; i < children.size() && activeInHierarchy_; ++i) {
        children[i]->GetObject().RefreshActivation();
    }
}

// Mirrors Activate backwards: children before this object's components, last to first. The flag is
// cleared at the end, so the object still counts as active while its components go dead.
void Object::Deactivate() {
    const auto& children = transform_.Children();
    for (size_t i = children.size(); i-- > 0;) {
        // The list may shrink during the walk, so the index is checked again.
        if (i < children.size() && children[i]->GetObject().activeInHierarchy_) {
            children[i]->GetObject().Deactivate();
        }
    }
    for (size_t i = components_.size(); i-- > 0;) {
        if (components_[i]->live_) scene_.GoDead(*components_[i]);
    }
    activeInHierarchy_ = false;
}

std::string Object::Path() const {
    const Transform* parent = transform_.Parent();
    return parent ? parent->GetObject().Path() + "/" + name_ : name_;
}

}  // namespace engine
