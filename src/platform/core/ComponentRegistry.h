#pragma once
// The component registry: every component type that scene files may name is registered by its
// folder's component list (RegisterEngineComponents, RegisterUiComponents, ...), which the program
// calls once at start-up. Its authored fields and bindable methods are described next to the
// class, in its own .cpp:
//
//   void Ball::Describe(engine::ComponentDescriptor<Ball>& d) {
//       d.Field("speed", &Ball::speed).Method("Check", &Ball::Check);
//   }
//   ...
//   engine::RegisterComponent<Ball>("Ball", &Ball::Describe);  // in game/GameComponents.cpp
//
// Registering from a list rather than from static initialisers keeps the libraries linked
// normally: nothing the program uses can be dropped by the linker without a link error.
// Methods take no argument, one int, float, bool, enum, text or object reference, or several ints,
// floats, bools and texts given as an array in order; they are what buttons bind to and what
// Invoke calls by name. A one-argument method may come with a check of the argument a scene file
// binds to it (see ArgumentCheck).

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <typeindex>

#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"

namespace engine {

// A method call with its argument already read, ready to run on one component.
using BoundMethod = std::function<void(Component&)>;

// What a component's load-time check is handed: it refuses an authored value by naming its field
// and what is wrong, after putting a safe value in its place. Each refusal is one error line,
// "assets/scenes/InGame.json: RewardPopups/DailyBonusPopup: DailyBonusHandler.DayRewardAmounts: ...",
// and the scene loads on.
class AuthoredCheck {
public:
    AuthoredCheck(std::string where, std::string type) : where_(std::move(where)), type_(std::move(type)) {}
    void Refuse(const std::string& field, const std::string& message);
    int Refusals() const { return refusals_; }

private:
    std::string where_;
    std::string type_;
    int refusals_ = 0;
};

// A bindable method's check of the argument a scene file binds to it: it says why the value is
// refused ("-6 is below 0; the button buys nothing"), or returns nothing to accept it. `holder` is
// the object whose binding it is. A refused binding is one error line,
// "assets/scenes/InGame.json: Canvas/Panel/BuyBtn: Shop.Buy: <why>", its press does nothing (so a
// bad amount can neither pay nor charge), and the scene loads on.
template <typename A>
using ArgumentCheck = std::function<std::string(const A& value, const Object& holder)>;

class ComponentType {
public:
    using FieldReader = std::function<void(Component&, const nlohmann::json&, LoadContext&)>;
    using MethodBinder = std::function<BoundMethod(const nlohmann::json& argument, LoadContext* ctx)>;

    ComponentType(std::string name, std::function<std::unique_ptr<Component>()> factory, uint32_t hooks)
        : name_(std::move(name)), factory_(std::move(factory)), hooks_(hooks) {}

    const std::string& Name() const { return name_; }
    uint32_t Hooks() const { return hooks_; }
    std::unique_ptr<Component> Create() const { return factory_(); }

    bool HasField(const std::string& field) const { return fields_.count(field) != 0; }
    // Reads `value` into the field; fails through ctx (naming the place) on an unknown field or a bad value.
    void ReadField(Component& c, const std::string& field, const nlohmann::json& value,
                   LoadContext& ctx) const;

    bool HasMethod(const std::string& method) const { return methods_.count(method) != 0; }
    // Binds a method call with its argument (null for none). Bad arguments fail through ctx when
    // one is given, else by throwing LoadError.
    BoundMethod BindMethod(const std::string& method, const nlohmann::json& argument, LoadContext* ctx) const;

    void AddField(std::string name, FieldReader reader) { fields_[std::move(name)] = std::move(reader); }
    // Runs the type's authored-value check (if it has one) on `c` once the whole file is built, so
    // its references are resolved, and before any Awake.
    void CheckLater(Component& c, LoadContext& ctx) const;
    void SetCheck(std::function<void(Component&, AuthoredCheck&)> check) { check_ = std::move(check); }
    void AddMethod(std::string name, MethodBinder binder) { methods_[std::move(name)] = std::move(binder); }

private:
    std::string name_;
    std::function<std::unique_ptr<Component>()> factory_;
    uint32_t hooks_;
    std::map<std::string, FieldReader> fields_;
    std::map<std::string, MethodBinder> methods_;
    std::function<void(Component&, AuthoredCheck&)> check_;
};

namespace detail {
[[noreturn]] void FailArgument(LoadContext* ctx, const std::string& message);
// Reports `refusal` (if not empty) as the error line of a refused binding of type.method.
bool RefusedArgument(const LoadContext& ctx, const std::string& type, const std::string& method,
                     const std::string& refusal);
}  // namespace detail

template <typename T>
class ComponentDescriptor {
public:
    explicit ComponentDescriptor(ComponentType& type) : type_(type) {}

    // `member` may belong to a base class of T (fields shared by several component types).
    template <typename F, typename Base>
    requires std::is_base_of_v<Base, T> ComponentDescriptor& Field(const char* name, F Base::*member) {
        type_.AddField(name, [member](Component& c, const nlohmann::json& value, LoadContext& ctx) {
            FieldCodec<F>::Read(value, ctx, static_cast<T&>(c).*member);
        });
        return *this;
    }

    // The component's check of its authored values (see AuthoredCheck), run when a scene or
    // template file that holds it is loaded.
    ComponentDescriptor& Check(void (T::*check)(AuthoredCheck&)) {
        type_.SetCheck([check](Component& c, AuthoredCheck& report) { (static_cast<T&>(c).*check)(report); });
        return *this;
    }

    ComponentDescriptor& Method(const char* name, void (T::*method)()) {
        type_.AddMethod(name, [method](const nlohmann::json&, LoadContext*) -> BoundMethod {
            return [method](Component& c) { (static_cast<T&>(c).*method)(); };
        });
        return *this;
    }

    template <typename A>
    ComponentDescriptor& Method(const char* name, void (T::*method)(A),
                                ArgumentCheck<std::remove_cvref_t<A>> check = {}) {
        using Arg = std::remove_cvref_t<A>;
        // A refused argument binds a call that does nothing.
        auto refused = [check, type = type_.Name(), name](const Arg& value, LoadContext* ctx) {
            return check && ctx && ctx->CurrentObject() &&
                   detail::RefusedArgument(*ctx, type, name, check(value, *ctx->CurrentObject()));
        };
        type_.AddMethod(
            name, [method, name, refused](const nlohmann::json& argument, LoadContext* ctx) -> BoundMethod {
                if constexpr (std::is_same_v<Arg, Object*>) {
                    if (!ctx) detail::FailArgument(ctx, std::string(name) + " needs an object path argument");
                    auto target = std::make_shared<Ref<Object>>();
                    FieldCodec<Ref<Object>>::Read(argument, *ctx, *target);
                    return [method, target](Component& c) { (static_cast<T&>(c).*method)(target->Get()); };
                } else if constexpr (std::is_enum_v<Arg>) {
                    // Read like a field of that enum, so its codec refuses a value it has no member for.
                    if (!ctx) detail::FailArgument(ctx, std::string(name) + " needs an argument");
                    Arg value{};
                    FieldCodec<Arg>::Read(argument, *ctx, value);
                    if (refused(value, ctx)) return [](Component&) {};
                    return [method, value](Component& c) { (static_cast<T&>(c).*method)(value); };
                } else {
                    Arg value{};
                    try {
                        value = argument.get<Arg>();
                    } catch (const nlohmann::json::exception&) {
                        detail::FailArgument(ctx, std::string(name) + " expects an argument like " +
                                                      nlohmann::json(Arg{}).dump() + ", got " +
                                                      Excerpt(argument));
                    }
                    if (refused(value, ctx)) return [](Component&) {};
                    return [method, value](Component& c) { (static_cast<T&>(c).*method)(value); };
                }
            });
        return *this;
    }

    // Several arguments come as one array, an entry per parameter in order: ["Title", "Text", 24].
    template <typename A, typename B, typename... More>
    ComponentDescriptor& Method(const char* name, void (T::*method)(A, B, More...)) {
        using Args = std::tuple<std::remove_cvref_t<A>, std::remove_cvref_t<B>, std::remove_cvref_t<More>...>;
        type_.AddMethod(
            name, [method, name](const nlohmann::json& argument, LoadContext* ctx) -> BoundMethod {
                Args values{};
                try {
                    if (!argument.is_array() || argument.size() != std::tuple_size_v<Args>)
                        throw nlohmann::json::type_error::create(302, "wrong count", nullptr);
                    values = argument.get<Args>();
                } catch (const nlohmann::json::exception&) {
                    detail::FailArgument(ctx, std::string(name) + " expects arguments like " +
                                                  nlohmann::json(Args{}).dump() + ", got " +
                                                  Excerpt(argument));
                }
                return [method, values](Component& c) {
                    std::apply([&c, method](const auto&... v) { (static_cast<T&>(c).*method)(v...); },
                               values);
                };
            });
        return *this;
    }

private:
    ComponentType& type_;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    const ComponentType* Find(const std::string& name) const;
    // The type registered for a C++ class, so components added in code can be Invoked too.
    const ComponentType* FindByTypeId(std::type_index id) const;
    ComponentType& Add(std::unique_ptr<ComponentType> type, std::type_index id);

private:
    std::map<std::string, std::unique_ptr<ComponentType>> types_;
    std::map<std::type_index, const ComponentType*> byTypeId_;
};

// Registers T under `name`, once (a second registration of the name throws). The component is
// tagged with its type when made by the registry (so Invoke and button bindings find its methods).
// Test programs may also call it from a static initialiser: their own objects are always linked.
template <typename T>
bool RegisterComponent(const char* name, const std::function<void(ComponentDescriptor<T>&)>& describe) {
    auto type = std::make_unique<ComponentType>(
        name, [] { return std::unique_ptr<Component>(std::make_unique<T>()); }, HookMaskOf<T>());
    ComponentType& added = ComponentRegistry::Instance().Add(std::move(type), typeid(T));
    ComponentDescriptor<T> descriptor(added);
    describe(descriptor);
    return true;
}

// A type with no authored fields and no bindable methods.
template <typename T>
bool RegisterComponent(const char* name) {
    return RegisterComponent<T>(name, [](ComponentDescriptor<T>&) {});
}

}  // namespace engine
