/*
 * Keeps the objects, the list of roots and the per-hook component lists in step as things are
 * created, activated and destroyed. Objects, roots and listed components remember their own slots,
 * so removal needs no search; code that moves an entry must update its slot too. GoLive and GoDead
 * maintain the hook lists, and the Run methods walk them. Destruction is queued by Destroy and
 * carried out by FlushDestroyed through DestroyBatch, which finishes the hooks of a batch before
 * it unlinks and frees its objects.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/HookGuard.h"

namespace engine {

Scene::~Scene() {
    DestroyBatch(Roots());
}

Object& Scene::CreateObject(std::string name, Transform* parent, bool building) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object& object = *owned;
    // Taken before the push, so it is the index the object is about to get; DestroyBatch relies on
    // it.
    object.ownerSlot_ = objects_.size();
    object.building_ = building;
    objects_.push_back(std::move(owned));
    if (parent) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
    } else {
        AddRoot(object);
    }
    object.transform_.MarkDirty();
    object.RefreshActivation();
    return object;
}

void Scene::FinishBuilding(Object& root) {
    std::vector<Object*> tree;
    CollectSubtree(root, tree);
    for (Object* o : tree) o->building_ = false;
    root.RefreshActivation();
}

void Scene::Destroy(Object& object) {
    // A repeated request for one object is dropped here, so it is queued once.
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    pendingDestroy_.emplace_back(&object);
}

void Scene::DestroyAllExceptSurvivors() {
    for (Object* root : Roots()) {
        // Only a root's own mark counts: a marked child under an unmarked root goes with it.
        if (!root->survivesLoads_) Destroy(*root);
    }
}

void Scene::CollectSubtree(Object& object, std::vector<Object*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform_.children_) CollectSubtree(child->GetObject(), out);
}

namespace {

Object* FindDepthFirst(const std::vector<Transform*>& level,
                       const std::function<bool(const Object&)>& match) {
    for (Transform* t : level) {
        Object& o = t->GetObject();
        if (!o.ActiveInHierarchy()) continue;
        if (match(o)) return &o;
        if (Object* found = FindDepthFirst(t->Children(), match)) return found;
    }
    return nullptr;
}

std::vector<Transform*> TransformsOf(const std::vector<Object*>& roots) {
    std::vector<Transform*> out;
    out.reserve(roots.size());
    for (Object* o : roots) out.push_back(&o->GetTransform());
    return out;
}

void CollectWithTag(const std::vector<Transform*>& level, const std::string& tag, std::vector<Object*>& out) {
    for (Transform* t : level) {
        Object& o = t->GetObject();
        if (!o.ActiveInHierarchy()) continue;
        if (o.CompareTag(tag)) out.push_back(&o);
        CollectWithTag(t->Children(), tag, out);
    }
}

}  // namespace

Object* Scene::Find(const std::string& name) const {
    return FindDepthFirst(TransformsOf(Roots()), [&](const Object& o) { return o.Name() == name; });
}

Object* Scene::FindWithTag(const std::string& tag) const {
    return FindDepthFirst(TransformsOf(Roots()), [&](const Object& o) { return o.CompareTag(tag); });
}

std::vector<Object*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<Object*> out;
    CollectWithTag(TransformsOf(Roots()), tag, out);
    return out;
}

// Walks one level per path part: "A/B" takes the root "A", then its child "B". The first sibling
// with a matching name is taken without backtracking, so a second root "A" is not tried when the
// first has no "B".
Object* Scene::FindByPath(const std::string& path) const {
    std::vector<Transform*> level = TransformsOf(Roots());
    Object* found = nullptr;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        auto it = std::find_if(level.begin(), level.end(),
                               [&](Transform* t) { return t->GetObject().Name() == part; });
        if (it == level.end()) return nullptr;
        found = &(*it)->GetObject();
        if (slash == std::string::npos) break;
        level = (*it)->Children();
        start = slash + 1;
    }
    return found;
}

void Scene::AddRoot(Object& object) {
    object.rootSlot_ = roots_.size();
    roots_.push_back(&object);
}

void Scene::RemoveRoot(Object& object) {
    roots_[object.rootSlot_] = nullptr;
    ++rootHoles_;
}

void Scene::CompactRoots() const {
    if (rootHoles_ == 0) return;
    std::erase(roots_, nullptr);
    // Closing holes shifts later roots: [A, null, C] becomes [A, C] and C's slot goes from 2 to 1.
    for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootSlot_ = i;
    rootHoles_ = 0;
}

int Scene::RootIndex(const Object& object) const {
    CompactRoots();
    return static_cast<int>(object.rootSlot_);
}

void Scene::MoveRootToEnd(Object& object) {
    RemoveRoot(object);
    AddRoot(object);
}

namespace {

void AddToList(std::vector<Component*>& list, Component& c, int& slot) {
    slot = static_cast<int>(list.size());
    list.push_back(&c);
}

}  // namespace

void Scene::GoLive(Component& c) {
    c.live_ = true;
    ++c.liveEpoch_;
    if (c.hooks_ & kHookUpdate) AddToList(updateList_, c, c.updateSlot_);
    if (c.hooks_ & kHookFixedUpdate) AddToList(fixedList_, c, c.fixedSlot_);
    // A component switched off and on before its Start can be queued twice; RunPendingStarts skips
    // the second entry by `started_`.
    if (!c.started_) pendingStarts_.emplace_back(&c);
    GuardHook(c, "OnEnable", [&c] { c.OnEnable(); });
}

void Scene::GoDead(Component& c) {
    c.live_ = false;
    ++c.liveEpoch_;
    // Fills the gap with the last entry: removing B from [A, B, C] gives [A, C] with C's slot set
    // to 1. Writing -1 comes last so that it also holds when the removed component is itself the
    // last entry. List order is therefore not kept.
    auto remove = [](std::vector<Component*>& list, int Component::*slot, Component& comp) {
        int index = comp.*slot;
        if (index < 0) return;
        Component* last = list.back();
        list[static_cast<size_t>(index)] = last;
        last->*slot = index;
        list.pop_back();
        comp.*slot = -1;
    };
    remove(updateList_, &Component::updateSlot_, c);
    remove(fixedList_, &Component::fixedSlot_, c);
    GuardHook(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Scene::RunPendingStarts() {
    // Index loop: a Start may enable further components, which start in this same pass.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].Get();
        // An entry that is not live is dropped, and GoLive queues it again when it comes back.
        if (!c || c->started_ || !c->live_) continue;
        c->started_ = true;
        GuardHook(*c, "Start", [c] { c->Start(); });
    }
    pendingStarts_.clear();
}

void Scene::RunFixedUpdates() {
    // Hooks may change the live list while it is walked, so a copy is walked; the check below
    // skips components that went dead meanwhile, and those that join wait for the next pass.
    snapshot_ = fixedList_;
    for (Component* c : snapshot_) {
        if (c->live_ && c->started_) GuardHook(*c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
}

void Scene::RunUpdates() {
    snapshot_ = updateList_;
    for (Component* c : snapshot_) {
        if (c->live_ && c->started_) GuardHook(*c, "Update", [c] { c->Update(); });
    }
}

void Scene::FlushDestroyed() {
    while (!pendingDestroy_.empty()) {
        std::vector<Ref<Object>> requested;
        // Hooks run by the batch may queue more objects; these land in the emptied list and are
        // taken by the next round.
        requested.swap(pendingDestroy_);
        std::vector<Object*> batch;
        for (const Ref<Object>& ref : requested) {
            if (Object* o = ref.Get()) batch.push_back(o);
        }
        DestroyBatch(batch);
    }
}

void Scene::RunDestroyHooks(Object& object) {
    object.destroyRequested_ = true;
    if (object.activeInHierarchy_) object.Deactivate();
    std::vector<Object*> tree;
    CollectSubtree(object, tree);
    // Backwards through a parent-first list, so children get OnDestroy before their parents.
    for (size_t i = tree.size(); i-- > 0;) {
        if (tree[i]->dying_) continue;
        tree[i]->dying_ = true;
        auto& components = tree[i]->components_;
        for (size_t k = components.size(); k-- > 0;) {
            Component& c = *components[k];
            if (c.awoken_) GuardHook(c, "OnDestroy", [&c] { c.OnDestroy(); });
        }
    }
}

void Scene::DestroyBatch(const std::vector<Object*>& batch) {
    // Copied first because `batch` may be the roots list itself, which hooks and RemoveRoot can
    // change.
    std::vector<Ref<Object>> doomed(batch.begin(), batch.end());
    for (const Ref<Object>& ref : doomed) {
        if (Object* o = ref.Get(); o && !o->dying_) RunDestroyHooks(*o);
    }
    // Only the top of each doomed subtree leaves its parent; the rest go with it.
    std::vector<Object*> tops;
    std::vector<Transform*> parents;
    for (const Ref<Object>& ref : doomed) {
        Object* o = ref.Get();
        if (!o || !o->dying_) continue;
        Transform* parent = o->transform_.parent_;
        // With P and its child C both in the batch, C is skipped here and goes with P.
        if (parent && parent->owner_.dying_) continue;
        tops.push_back(o);
        if (parent) {
            parents.push_back(parent);
        } else {
            RemoveRoot(*o);
        }
    }
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (Transform* parent : parents) {
        std::erase_if(parent->children_, [](Transform* child) { return child->owner_.dying_; });
    }
    std::vector<Object*> tree;
    for (Object* top : tops) CollectSubtree(*top, tree);
    for (Object* o : tree) {
        size_t slot = o->ownerSlot_;
        // `gone` keeps the object alive until the end of this pass through the loop, after the
        // last entry has filled its slot and the list is whole again.
        std::unique_ptr<Object> gone = std::move(objects_[slot]);
        if (slot + 1 != objects_.size()) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->ownerSlot_ = slot;
        }
        objects_.pop_back();
    }
}

}  // namespace engine
