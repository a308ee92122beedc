#pragma once
// Object: a named node of the scene with one tag, a physics layer, an active flag, a Transform and
// an ordered list of components. The Scene owns every object; hold a Ref<Object> anywhere else.
// Lifecycle order is described in Component.h.

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;
class ComponentType;

// The registered type of a component class, or null (types built only in code).
const ComponentType* RegisteredTypeOf(std::type_index id);

class Object : public Identity {
public:
    Object(Scene& scene, std::string name);
    ~Object() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    Scene& GetScene() const { return scene_; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Switches the object on or off; its subtree's hooks run as Component.h describes.
    void SetActive(bool active);

    // Kept alive across scene loads (the shell's singleton object); applies to a root object.
    bool SurvivesLoads() const { return survivesLoads_; }
    void SetSurvivesLoads(bool survives) { survivesLoads_ = survives; }
    bool DestroyRequested() const { return destroyRequested_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        // Looked up once per type: grids add thousands of components in one go.
        static const ComponentType* const type = RegisteredTypeOf(typeid(T));
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), HookMaskOf<T>(), type);
        return ref;
    }
    // Used by the scene loader: the type's factory made the component.
    Component& AddComponent(std::unique_ptr<Component> component, uint32_t hooks, const ComponentType* type) {
        return Attach(std::move(component), hooks, type);
    }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        return out;
    }
    // Depth-first, this object first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.Children()) {
            if (T* t = child->GetObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // Slash-separated names from the root ("Canvas/Menu/PlayBtn").
    std::string Path() const;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;

    Component& Attach(std::unique_ptr<Component> component, uint32_t hooks, const ComponentType* type);
    void RefreshActivation();
    void Activate();
    void Deactivate();

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool survivesLoads_ = false;
    bool destroyRequested_ = false;
    bool building_ = false;  // under construction by the loader: no hooks yet
    bool dying_ = false;     // its destruction hooks ran; it goes at the end of this flush
    size_t ownerSlot_ = 0;
    size_t rootSlot_ = 0;  // index in the scene's roots while it is a root
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
