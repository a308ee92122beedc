/*
 * Supports a load with error places, path lookup and delayed work. Readers queue work through
 * Defer while the objects are being built; RunDeferred later restores the object and field that
 * queued each entry, so Fail still names the right place. Nested contexts share the scene and run
 * after their parent's own queue.
 */
#include "platform/core/LoadContext.h"

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/core/Template.h"

namespace engine {
namespace {

constexpr size_t kExcerptChars = 80;
constexpr int kExcerptDepth = 2;

// Cutting a text may split a character: such bytes are replaced rather than thrown about.
std::string Dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Stops adding once the text reaches the limit, so a huge list is not walked to its end. Depth is
// cut too: [[[1]]] comes out as [[[...]]].
void AppendExcerpt(const nlohmann::json& value, int depth, std::string& out) {
    if (out.size() >= kExcerptChars) return;
    if (value.is_array() || value.is_object()) {
        const bool list = value.is_array();
        if (depth >= kExcerptDepth) {
            out += list ? "[...]" : "{...}";
            return;
        }
        out += list ? "[" : "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() < kExcerptChars; ++it) {
            if (!first) out += ", ";
            first = false;
            if (!list) out += Dump(nlohmann::json(it.key().substr(0, kExcerptChars))) + ": ";
            AppendExcerpt(it.value(), depth + 1, out);
        }
        out += list ? "]" : "}";
        return;
    }
    // Long texts are cut before dumping, so the whole text is never escaped just to be thrown
    // away.
    if (value.is_string() && value.get_ref<const std::string&>().size() > kExcerptChars) {
        out += Dump(nlohmann::json(value.get_ref<const std::string&>().substr(0, kExcerptChars)));
        return;
    }
    out += Dump(value);
}

}  // namespace

std::string Excerpt(const nlohmann::json& value) {
    std::string out;
    AppendExcerpt(value, 0, out);
    if (out.size() > kExcerptChars) out = out.substr(0, kExcerptChars) + "...";
    return out;
}

std::string LoadContext::Where() const {
    std::string where = file_;
    if (current_) where += ": " + current_->Path();
    if (!field_.empty()) where += ": " + field_;
    return where;
}

void LoadContext::Fail(const std::string& message) const {
    throw LoadError(Where() + ": " + message);
}

// In a template rooted at "Ball", the path "Skin" is tried as "Ball/Skin" first and then as "Skin"
// from the scene's roots.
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
    // Work may queue more work, which runs in this same pass. Hence the index loop, and the
    // function is moved out before the call because the vector may reallocate under it.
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
    // Held by pointer, so the returned reference, which queued work may capture, stays valid as
    // more contexts are added. It ends when RunDeferred clears the list.
    nested_.push_back(std::make_unique<LoadContext>(scene_, std::move(file)));
    return *nested_.back();
}

}  // namespace engine
