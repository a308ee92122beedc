/*
 * Turns parsed JSON into objects by walking the tree depth first. LoadScene calls BuildNode for
 * each root; BuildNode makes a fresh object or a template copy, applies placement, then
 * components, then calls itself for the children. One LoadContext travels through the walk,
 * holding the current object and field and the work put off for RunDeferred. Roots are finished
 * only after that work succeeds; an error before then destroys what was built.
 */
#include "platform/core/SceneLoader.h"

#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Scene.h"
#include "platform/core/Template.h"

namespace engine {
namespace {

// BuildNode refuses any key outside this list, so a key newly read by the loader has to be added
// here too.
const std::set<std::string> kNodeKeys = {"name",       "tag",      "layer",   "active",
                                         "position",   "rotation", "scale",   "survivesLoads",
                                         "components", "children", "template"};

// Deeper trees than this are damage, not authoring (ours nest about ten deep); the limit keeps a
// hostile file from running the loader out of stack. Template copies count their own nodes.
constexpr int kMaxDepth = 64;
thread_local int buildDepth = 0;

struct DepthGuard {
    explicit DepthGuard(LoadContext& ctx) {
        // The test stands before the increment because a constructor that throws gets no
        // destructor call, which would leave the count one too high for later loads. The 64th
        // nested node sees 63 and passes; the 65th sees 64 and fails.
        if (buildDepth >= kMaxDepth)
            ctx.Fail("objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
        ++buildDepth;
    }
    ~DepthGuard() { --buildDepth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

std::string Quoted(const std::string& text) {
    return Excerpt(nlohmann::json(text));
}

// A missing key returns the fallback; a key that is present, even as null, goes to the codec. The
// field name is set first so that a codec error points at this key.
template <typename T>
T Read(const nlohmann::json& node, const char* key, T fallback, LoadContext& ctx) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    ctx.SetField(key);
    T value = fallback;
    FieldCodec<T>::Read(*it, ctx, value);
    return value;
}

// On a template copy, an entry whose type the copy already has sets that component's fields
// (switch the waiting ball's flight off, give one copy another speed) instead of adding one.
Component* ExistingOfType(Object& object, const ComponentType* type) {
    // Types compare by pointer and the first match wins, so a second component of the same type
    // can't be reached this way.
    for (const auto& c : object.Components()) {
        if (c->Type() == type) return c.get();
    }
    return nullptr;
}

void ReadComponents(const nlohmann::json& list, Object& object, LoadContext& ctx, bool isTemplateCopy) {
    if (!list.is_array()) ctx.Fail("\"components\" must be a list");
    for (const auto& entry : list) {
        ctx.SetField("components");
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            ctx.Fail("each component needs a \"type\" text");
        }
        std::string typeName = entry["type"].get<std::string>();
        const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
        if (!type) ctx.Fail("unknown component type " + Quoted(typeName));
        Component* existing = isTemplateCopy ? ExistingOfType(object, type) : nullptr;
        Component& component =
            existing ? *existing : object.AddComponent(type->Create(), type->Hooks(), type);
        // nlohmann::json keeps object keys sorted, so fields are applied in alphabetical order,
        // not in the order of the file.
        for (auto it = entry.begin(); it != entry.end(); ++it) {
            if (it.key() == "type") continue;
            if (it.key() == "enabled") {
                ctx.SetField(typeName + ".enabled");
                bool enabled = true;
                FieldCodec<bool>::Read(it.value(), ctx, enabled);
                component.SetEnabled(enabled);
                continue;
            }
            type->ReadField(component, it.key(), it.value(), ctx);
        }
        type->CheckLater(component, ctx);
    }
}

// Every read falls back to the object's present value, so a template copy keeps what its template
// set for each key the node leaves out.
void ApplyPlacement(const nlohmann::json& node, Object& object, LoadContext& ctx) {
    Transform& t = object.GetTransform();
    t.SetLocalPosition(Read<Vec3>(node, "position", t.LocalPosition(), ctx));
    t.SetLocalRotation(Read<float>(node, "rotation", t.LocalRotation(), ctx));
    t.SetLocalScale(Read<Vec3>(node, "scale", t.LocalScale(), ctx));
    object.SetTag(Read<std::string>(node, "tag", object.Tag(), ctx));
    int layer = Read<int>(node, "layer", object.Layer(), ctx);
    if (layer < 0 || layer > 31) ctx.Fail("must be 0..31");
    object.SetLayer(layer);
    object.SetActive(Read<bool>(node, "active", object.ActiveSelf(), ctx));
    object.SetSurvivesLoads(Read<bool>(node, "survivesLoads", object.SurvivesLoads(), ctx));
    ctx.SetField("");
}

}  // namespace

nlohmann::json SceneLoader::ReadJsonFile(const std::string& path) {
    if (std::string why = WhyNotARegularFile(path); !why.empty()) {
        throw LoadError(path + ": cannot open the file: " + why);
    }
    std::ifstream in(path);
    if (!in) throw LoadError(path + ": cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& e) {
        throw LoadError(path + ": not valid JSON: " + e.what());
    }
}

Object& SceneLoader::BuildNode(const nlohmann::json& node, Transform* parent, LoadContext& ctx) {
    if (!node.is_object()) ctx.Fail("an object node must be a JSON object, got " + Excerpt(node));
    DepthGuard depth(ctx);
    Object* previous = ctx.CurrentObject();
    // Keys are checked before anything is created, so a misspelt key stops the load without adding
    // an object for this node.
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (!kNodeKeys.count(it.key())) ctx.Fail("unknown key " + Quoted(it.key()) + " in an object node");
    }
    Object* object = nullptr;
    if (node.contains("template")) {
        ctx.SetField("template");
        TemplateRef ref;
        FieldCodec<TemplateRef>::Read(node["template"], ctx, ref);
        object = &ref->Build(ctx.GetScene(), parent, &ctx);
    } else {
        object = &ctx.GetScene().CreateObject(Read<std::string>(node, "name", "Object", ctx), parent, true);
    }
    // This matters for a template copy, which arrives with its own name; a fresh object got the
    // node's name at creation.
    if (node.contains("name")) object->SetName(Read<std::string>(node, "name", object->Name(), ctx));
    ctx.SetCurrentObject(object);
    ApplyPlacement(node, *object, ctx);
    if (node.contains("components"))
        ReadComponents(node["components"], *object, ctx, node.contains("template"));
    if (node.contains("children")) {
        if (!node["children"].is_array()) ctx.Fail("\"children\" must be a list");
        for (const auto& child : node["children"]) BuildNode(child, &object->GetTransform(), ctx);
    }
    ctx.SetCurrentObject(previous);
    return *object;
}

std::vector<Object*> SceneLoader::LoadScene(Scene& scene, const nlohmann::json& document,
                                            const std::string& file) {
    LoadContext ctx(scene, file);
    std::vector<Object*> roots;
    const size_t rootsBefore = scene.Roots().size();
    try {
        if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
            ctx.Fail("a scene file needs an \"objects\" list");
        }
        for (const auto& node : document["objects"]) roots.push_back(&BuildNode(node, nullptr, ctx));
        // Runs after the last root is built, so that references can point at any object of the
        // file.
        ctx.RunDeferred();
    } catch (...) {
        // Taken from the scene because a node that failed halfway never reached `roots`. With 2
        // roots before the load and a failure inside the second node, `roots` holds 1 object, but
        // entries 2 and 3 of the scene's list are destroyed. Copying them first keeps the loop
        // independent of changes to that list.
        std::vector<Object*> built(scene.Roots().begin() + static_cast<long>(rootsBefore),
                                   scene.Roots().end());
        for (Object* root : built) scene.Destroy(*root);
        scene.FlushDestroyed();
        throw;
    }
    for (Object* root : roots) scene.FinishBuilding(*root);
    return roots;
}

}  // namespace engine
