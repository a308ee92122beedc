/*
 * Makes copies of JSON object trees and caches the templates by name. Build lets
 * SceneLoader::BuildNode create the tree without activating it; Instantiate then finishes the
 * copy. When a template holds a copy of another, BuildNode calls Build again with the outer
 * context, and the thread's `building` stack refuses a cycle. TemplateLibrary::Get reads a file at
 * the first request and answers later ones from memory.
 */
#include "platform/core/Template.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/core/AssetPath.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

namespace engine {
namespace {

// The templates whose copies are being built right now, outermost first: a template met again
// inside its own copy would be built for ever.
thread_local std::vector<const Template*> building;

struct BuildingGuard {
    BuildingGuard(const Template& tmpl, const LoadContext* outer) {
        // Compares addresses, not names. If A holds B and B holds A, the stack is [A, B] and the
        // message ends with (A > B > A). The throw comes before the push, so the stack stays
        // balanced although the destructor does not run.
        if (std::find(building.begin(), building.end(), &tmpl) != building.end()) {
            std::string chain;
            for (const Template* t : building) chain += t->Name() + " > ";
            const std::string message =
                "template \"" + tmpl.Name() + "\" contains a copy of itself (" + chain + tmpl.Name() + ")";
            if (outer) outer->Fail(message);
            throw LoadError(tmpl.File() + ": " + message);
        }
        building.push_back(&tmpl);
    }
    ~BuildingGuard() { building.pop_back(); }
    BuildingGuard(const BuildingGuard&) = delete;
    BuildingGuard& operator=(const BuildingGuard&) = delete;
};

}  // namespace

Object& Template::Build(Scene& scene, Transform* parent, LoadContext* outer) const {
    BuildingGuard guard(*this, outer);
    LoadContext local(scene, file_);
    LoadContext& ctx = outer ? outer->Nested(file_) : local;
    ctx.SetIsTemplate(true);
    const size_t siblingsBefore = parent ? parent->Children().size() : scene.Roots().size();
    try {
        Object& root = SceneLoader::BuildNode(root_, parent, ctx);
        ctx.SetRoot(&root);
        // A nested copy does not run deferred work here; the outermost build does that once its
        // whole tree exists.
        if (!outer) ctx.RunDeferred();
        return root;
    } catch (...) {
        // Remove whatever part of the copy exists: it is the sibling added last, if any.
        size_t siblingsNow = parent ? parent->Children().size() : scene.Roots().size();
        // BuildNode may fail before creating anything; without this test an unrelated older
        // sibling would be destroyed.
        if (siblingsNow > siblingsBefore) {
            scene.Destroy(parent ? parent->Children().back()->GetObject() : *scene.Roots().back());
            scene.FlushDestroyed();
        }
        throw;
    }
}

Object& Template::Instantiate(Scene& scene, Vec3 position, float rotationDegrees, Transform* parent) const {
    Object& copy = Build(scene, parent);
    // Placed before FinishBuilding, so Awake and OnEnable already see the final position and
    // rotation.
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(rotationDegrees);
    scene.FinishBuilding(copy);
    return copy;
}

Object& Template::Instantiate(Scene& scene, Transform* parent) const {
    Object& copy = Build(scene, parent);
    scene.FinishBuilding(copy);
    return copy;
}

TemplateLibrary& TemplateLibrary::Instance() {
    static TemplateLibrary library;
    return library;
}

const Template* TemplateLibrary::Get(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second.get();
    std::string relative = "templates/" + name + ".json";
    std::filesystem::path path = AssetPath::Resolve(relative);
    std::error_code missing;
    // Only a plain absence gives null; if the lookup itself failed, control goes on to the read,
    // which reports the trouble.
    if (!std::filesystem::exists(path, missing) && !missing) return nullptr;
    auto added =
        std::make_unique<Template>(name, "assets/" + relative, SceneLoader::ReadJsonFile(path.string()));
    return (templates_[name] = std::move(added)).get();
}

const Template& TemplateLibrary::Add(const std::string& name, nlohmann::json root) {
    // Adding under a used name destroys the old template, so pointers to it from Get must not be
    // kept across this.
    auto added = std::make_unique<Template>(name, "templates/" + name, std::move(root));
    return *(templates_[name] = std::move(added));
}

void FieldCodec<TemplateRef>::Read(const nlohmann::json& value, LoadContext& ctx, TemplateRef& out) {
    if (value.is_null()) {
        out.value = nullptr;
        return;
    }
    if (!value.is_string()) ctx.Fail("expected a template name, got " + Excerpt(value));
    out.value = &ctx.FindTemplate(value.get<std::string>());
}

}  // namespace engine
