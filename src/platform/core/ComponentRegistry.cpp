/*
 * Keeps the component types by name and by C++ class, and applies authored data to components
 * through them. Registration fills both maps; a type found there can then read fields, bind
 * methods and queue its value check. An unknown field or method is a load failure, whereas a value
 * refused by a check is logged as an error and loading goes on.
 */
#include "platform/core/ComponentRegistry.h"

#include <stdexcept>

#include "platform/core/LoadContext.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"

namespace engine {

void detail::FailArgument(LoadContext* ctx, const std::string& message) {
    if (ctx) ctx->Fail(message);
    throw LoadError(message);
}

bool detail::RefusedArgument(const LoadContext& ctx, const std::string& type, const std::string& method,
                             const std::string& refusal) {
    if (refusal.empty()) return false;
    std::string where = ctx.File();
    if (const Object* holder = ctx.CurrentObject()) where += ": " + holder->Path();
    AuthoredCheck(where, type).Refuse(method, refusal);
    return true;
}

void ComponentType::ReadField(Component& c, const std::string& field, const nlohmann::json& value,
                              LoadContext& ctx) const {
    auto it = fields_.find(field);
    // Set before the lookup result is tested, so a failure on an unknown field has its place too.
    ctx.SetField(name_ + "." + field);
    if (it == fields_.end()) ctx.Fail("unknown field \"" + field + "\" of " + name_);
    it->second(c, value, ctx);
}

void AuthoredCheck::Refuse(const std::string& field, const std::string& message) {
    ++refusals_;
    Log::Error(where_ + ": " + type_ + "." + field + ": " + message);
}

void ComponentType::CheckLater(Component& c, LoadContext& ctx) const {
    if (!check_) return;
    Ref<Component> component(&c);
    // The check runs later, so ctx must live until then; the Ref reads null if the component was
    // destroyed meanwhile.
    ctx.Defer([this, component, &ctx] {
        if (!component) return;
        ctx.SetField("");
        AuthoredCheck report(ctx.Where(), name_);
        check_(*component.Get(), report);
    });
}

BoundMethod ComponentType::BindMethod(const std::string& method, const nlohmann::json& argument,
                                      LoadContext* ctx) const {
    auto it = methods_.find(method);
    if (it == methods_.end()) detail::FailArgument(ctx, "unknown method \"" + method + "\" of " + name_);
    // The argument is read now, so a malformed one fails at binding and not when the call runs.
    return it->second(argument, ctx);
}

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::FindByTypeId(std::type_index id) const {
    auto it = byTypeId_.find(id);
    return it == byTypeId_.end() ? nullptr : it->second;
}

ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type, std::type_index id) {
    const std::string name = type->Name();
    // Thrown before either map changes, so a duplicate leaves the first registration intact.
    if (types_.count(name)) throw std::logic_error("component type registered twice: " + name);
    // Taken before the move: the object stays put when its owner changes, so this reference and
    // the pointer in byTypeId_ remain valid.
    ComponentType& added = *type;
    types_[name] = std::move(type);
    byTypeId_[id] = &added;
    return added;
}

}  // namespace engine
