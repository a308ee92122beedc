#pragma once
// LoadContext: what a field reader sees while a scene or template file is turned into objects:
// the file and object being built (for error messages), the scene, path lookup for references,
// and a queue of work deferred until every object of the file exists.

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class Scene;
class Object;
class Template;

// A content error: `what()` names the file, the object path and the field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A short form of an authored value for error messages: texts and lists are cut, deep nesting is
// summarised, so a message never repeats a huge or deeply nested input.
std::string Excerpt(const nlohmann::json& value);

class LoadContext {
public:
    LoadContext(Scene& scene, std::string file) : scene_(scene), file_(std::move(file)) {}

    Scene& GetScene() const { return scene_; }
    const std::string& File() const { return file_; }

    // The object whose components are being read, and the root of the file's tree.
    Object* CurrentObject() const { return current_; }
    void SetCurrentObject(Object* object) { current_ = object; }
    Object* Root() const { return root_; }
    void SetRoot(Object* root) { root_ = root; }
    void SetField(std::string field) { field_ = std::move(field); }

    // "assets/scenes/InGame.json: Canvas/Menu/PlayBtn: Button.onClick: <message>"
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& message) const;

    // References name objects by slash-separated path: from the scene's roots in a scene file,
    // from the template's root in a template file ("" or "." is the root itself); a leading "/"
    // names a path from the scene's roots in either. Also finds objects that survive loads.
    // Null when nothing is there.
    Object* FindObject(const std::string& path) const;
    // A template by name ("Ball" for assets/templates/Ball.json); fails with the place if unknown.
    const Template& FindTemplate(const std::string& name) const;

    // Runs after the whole file is built, before any Awake, in the order queued; the place of
    // the queuing field is restored for error messages.
    void Defer(std::function<void()> work);
    // Runs this file's deferred work, then that of the nested contexts, in the order they were made.
    void RunDeferred();

    // A context for a template copied inside this file: kept alive by this one, its deferred work
    // runs with this file's, so its "/" references may point at objects built later in the file.
    LoadContext& Nested(std::string file);

    bool IsTemplate() const { return isTemplate_; }
    void SetIsTemplate(bool isTemplate) { isTemplate_ = isTemplate; }

private:
    Scene& scene_;
    std::string file_;
    Object* current_ = nullptr;
    Object* root_ = nullptr;
    std::string field_;
    bool isTemplate_ = false;
    struct Deferred {
        std::function<void()> work;
        Object* object;
        std::string field;
    };
    std::vector<Deferred> deferred_;
    std::vector<std::unique_ptr<LoadContext>> nested_;
};

}  // namespace engine
