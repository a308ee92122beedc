#pragma once
// Templates (prefabs): authored object trees in assets/templates/NAME.json, copied into the scene
// at a position and rotation, optionally under a parent. A copy is built like a scene object:
// fields set, references (relative to the template's root) resolved, then Awake and OnEnable
// top-down, Start before its first frame.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/FieldCodec.h"
#include "platform/core/Vector.h"

namespace engine {

class Scene;
class Object;
class Transform;

class Template {
public:
    Template(std::string name, std::string file, nlohmann::json root)
        : name_(std::move(name)), file_(std::move(file)), root_(std::move(root)) {}

    const std::string& Name() const { return name_; }
    const std::string& File() const { return file_; }
    const nlohmann::json& Root() const { return root_; }

    // Builds a copy; throws LoadError naming the template file and object path on bad content.
    Object& Instantiate(Scene& scene, Vec3 position, float rotationDegrees,
                        Transform* parent = nullptr) const;
    // Builds a copy at the template's own local placement under `parent`.
    Object& Instantiate(Scene& scene, Transform* parent = nullptr) const;
    // Builds a copy that is not awake yet (for loaders building a larger tree): finish it with
    // Scene::FinishBuilding. With `outer`, its references resolve when the outer file's do;
    // without, they are resolved before this returns.
    Object& Build(Scene& scene, Transform* parent, LoadContext* outer = nullptr) const;

private:
    std::string name_;
    std::string file_;
    nlohmann::json root_;
};

// The templates of this run, loaded from assets/templates on first use and kept.
class TemplateLibrary {
public:
    static TemplateLibrary& Instance();

    // Null if there is no such file; throws LoadError if the file is not valid JSON.
    const Template* Get(const std::string& name);
    // Adds a template built in code (tests) or replaces one.
    const Template& Add(const std::string& name, nlohmann::json root);
    void Clear() { templates_.clear(); }

private:
    std::map<std::string, std::unique_ptr<Template>> templates_;
};

// A field that names a template.
struct TemplateRef {
    const Template* value = nullptr;
    explicit operator bool() const { return value != nullptr; }
    const Template* operator->() const { return value; }
};

template <>
struct FieldCodec<TemplateRef> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, TemplateRef& out);
};

}  // namespace engine
