/*
 * Reads authored click bindings in two stages and later runs them. Read checks the JSON and stores
 * the names at once, but defers finding the object, component and method, because the target may
 * not be built yet. Invoke then needs no lookup by name, only a live component.
 */
#include "platform/ui/ClickBinding.h"

#include <memory>
#include <set>

#include "platform/core/Object.h"

namespace engine {
namespace {

// Takes the first component, in the object's own order, that has the method; an empty typeName
// accepts any type. Components without a registered type are skipped.
Component* FindBindable(Object& object, const std::string& method, const std::string& typeName) {
    for (const auto& component : object.Components()) {
        const ComponentType* type = component->Type();
        if (!type || !type->HasMethod(method)) continue;
        if (typeName.empty() || type->Name() == typeName) return component.get();
    }
    return nullptr;
}

// A missing optional key gives an empty text, while a value of the wrong type fails even for an
// optional key.
std::string Text(const nlohmann::json& entry, const char* key, bool required, LoadContext& ctx) {
    if (!entry.contains(key)) {
        if (required) ctx.Fail(std::string("a click binding needs \"") + key + "\"");
        return {};
    }
    if (!entry[key].is_string())
        ctx.Fail(std::string("\"") + key + "\" must be a text, got " + Excerpt(entry[key]));
    return entry[key].get<std::string>();
}

}  // namespace

void ClickBinding::Invoke() const {
    if (Component* c = component.Get()) call(*c);
}

void FieldCodec<ClickBindings>::Read(const nlohmann::json& value, LoadContext& ctx, ClickBindings& out) {
    if (!value.is_array())
        ctx.Fail("expected a list of {\"target\", \"method\", \"argument\"}, got " + Excerpt(value));
    // Unknown keys are refused so that a misspelt optional key is reported rather than silently
    // ignored.
    static const std::set<std::string> kKeys = {"target", "method", "argument", "component"};
    out.clear();
    // Sized once, before the loop, because the deferred steps keep references to the elements.
    // Growing or replacing the list before they run would leave those references dangling.
    out.resize(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        const nlohmann::json& entry = value[i];
        if (!entry.is_object()) ctx.Fail("a click binding must be an object, got " + Excerpt(entry));
        for (const auto& item : entry.items()) {
            if (!kKeys.count(item.key())) ctx.Fail("unknown key \"" + item.key() + "\" in a click binding");
        }
        ClickBinding& binding = out[i];
        binding.target = Text(entry, "target", true, ctx);
        binding.method = Text(entry, "method", true, ctx);
        const std::string typeName = Text(entry, "component", false, ctx);
        const nlohmann::json argument = entry.contains("argument") ? entry["argument"] : nlohmann::json();
        // typeName and argument are captured by value since they end with this loop pass. The
        // context and the output list are captured by reference and must outlive the deferred
        // step.
        ctx.Defer([&ctx, &binding, typeName, argument] {
            Object* object = ctx.FindObject(binding.target);
            if (!object) ctx.Fail("click target: no object at path \"" + binding.target + "\"");
            Component* component = FindBindable(*object, binding.method, typeName);
            if (!component) {
                ctx.Fail("click target \"" + binding.target + "\" has no " +
                         (typeName.empty() ? "component" : typeName) + " with a method \"" + binding.method +
                         "\"");
            }
            binding.component = component;
            // The method is bound through the component's type, and Invoke supplies the component
            // itself at call time.
            binding.call = component->Type()->BindMethod(binding.method, argument, &ctx);
        });
    }
}

}  // namespace engine
