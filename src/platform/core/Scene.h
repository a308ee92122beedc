#pragma once
// Scene: owns every live object (the loaded scene's and those that survive loads) and runs their
// hooks in the order Component.h describes. Creation is immediate, destruction waits for the end
// of the frame, and hook lists only hold components that are live and override the hook.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class Engine;

class Scene {
public:
    explicit Scene(Engine* engine = nullptr) : engine_(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The engine this scene runs in, or null for a bare scene built by a test.
    Engine* GetEngine() const { return engine_; }

    // A new object, active at once unless `building` (the loader finishes it with FinishBuilding).
    Object& CreateObject(std::string name, Transform* parent = nullptr, bool building = false);
    // Ends construction of a tree made with building = true: Awake and OnEnable run top-down.
    void FinishBuilding(Object& root);

    // Queues the object and its subtree for destruction at the end of the frame.
    void Destroy(Object& object);
    void DestroyAllExceptSurvivors();

    // Active objects only, depth-first in hierarchy order (the game's find by name and by tag).
    Object* Find(const std::string& name) const;
    Object* FindWithTag(const std::string& tag) const;
    std::vector<Object*> FindAllWithTag(const std::string& tag) const;
    // Any object, active or not, by its slash-separated path from a root.
    Object* FindByPath(const std::string& path) const;

    const std::vector<Object*>& Roots() const {
        CompactRoots();
        return roots_;
    }
    size_t ObjectCount() const { return objects_.size(); }

    // Frame phases, called by the Engine in its frame order.
    void RunPendingStarts();
    void RunFixedUpdates();
    void RunUpdates();
    void FlushDestroyed();

private:
    friend class Object;
    friend class Component;
    friend class Transform;

    void AddRoot(Object& object);
    // Leaves a hole that the next read of the roots closes, so taking 10,000 bricks off the
    // roots one by one stays linear.
    void RemoveRoot(Object& object);
    void CompactRoots() const;
    int RootIndex(const Object& object) const;
    void MoveRootToEnd(Object& object);

    void GoLive(Component& component);
    void GoDead(Component& component);
    // Destroys a batch of objects with their subtrees: hooks first, then every parent's children
    // list is swept once, then the objects go.
    void DestroyBatch(const std::vector<Object*>& batch);
    void RunDestroyHooks(Object& object);
    void CollectSubtree(Object& object, std::vector<Object*>& out);

    Engine* engine_;
    std::vector<std::unique_ptr<Object>> objects_;
    mutable std::vector<Object*> roots_;  // may hold holes (null) until CompactRoots
    mutable size_t rootHoles_ = 0;
    std::vector<Component*> updateList_;
    std::vector<Component*> fixedList_;
    std::vector<Ref<Component>> pendingStarts_;
    std::vector<Ref<Object>> pendingDestroy_;
    std::vector<Component*> snapshot_;
};

}  // namespace engine
