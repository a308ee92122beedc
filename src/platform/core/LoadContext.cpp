#include "platform/core/LoadContext.h"

#include "platform/core/Scene.h"
#include "platform/core/Template.h"

namespace engine {

std::string LoadContext::Where() const {
    std::string where = file_;
    if (current_) where += ": " + current_->Path();
    if (!field_.empty()) where += ": " + field_;
    return where;
}

void LoadContext::Fail(const std::string& message) const {
    throw LoadError(Where() + ": " + message);
}

Object* LoadContext::FindObject(const std::string& path) const {
    if (!path.empty() && path[0] == '/') return scene_.FindByPath(path.substr(1));
    if (isTemplate_ && root_) {
        if (path.empty() || path == ".") return root_;
        std::string full = root_->Path() + "/" + path;
        if (Object* found = scene_.FindByPath(full)) return found;
    }
    return scene_.FindByPath(path);
}

const Template& LoadContext::FindTemplate(const std::string& name) const {
    const Template* found = TemplateLibrary::Instance().Get(name);
    if (!found) Fail("no template named \"" + name + "\" (assets/templates/" + name + ".json)");
    return *found;
}

void LoadContext::Defer(std::function<void()> work) {
    deferred_.push_back({std::move(work), current_, field_});
}

void LoadContext::RunDeferred() {
    for (size_t i = 0; i < deferred_.size(); ++i) {
        current_ = deferred_[i].object;
        field_ = deferred_[i].field;
        auto work = std::move(deferred_[i].work);
        work();
    }
    deferred_.clear();
    current_ = nullptr;
    field_.clear();
    for (auto& nested : nested_) nested->RunDeferred();
    nested_.clear();
}

LoadContext& LoadContext::Nested(std::string file) {
    nested_.push_back(std::make_unique<LoadContext>(scene_, std::move(file)));
    return *nested_.back();
}

}  // namespace engine
