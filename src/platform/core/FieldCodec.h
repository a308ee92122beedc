#pragma once
// FieldCodec<T>: reads one authored value of type T from scene JSON. The core types are here;
// media modules add theirs (sprites, clips, fonts) by specialising FieldCodec in their own headers.
//   int, float, bool, string, enums (as integers)   Vec2/Vec3 as [x, y(, z)]
//   Color as [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"  std::vector<X> as an array of X
//   Ref<Object> / Ref<SomeComponent> as an object path (see LoadContext::FindObject)
//   TemplateRef as a template name                    GameDuration as a number of seconds

#include <climits>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/LoadContext.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/time/Duration.h"

namespace engine {

template <typename T, typename Enable = void>
struct FieldCodec;  // no reader for this field type: specialise FieldCodec<T>

// A whole number that fits in [min, max], or a finite number that fits in a float; anything else
// fails with the place (a value past the type's range would wrap or be undefined).
long long ReadWholeNumber(const nlohmann::json& value, LoadContext& ctx, long long min, long long max);
double ReadRealNumber(const nlohmann::json& value, LoadContext& ctx, bool asFloat);

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, T& out) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) ctx.Fail("expected true or false, got " + Excerpt(value));
            out = value.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            out = static_cast<T>(ReadWholeNumber(value, ctx, INT_MIN, INT_MAX));
        } else if constexpr (std::is_integral_v<T>) {
            static_assert(sizeof(T) < sizeof(long long) || std::is_signed_v<T>, "no reader for this width");
            out = static_cast<T>(ReadWholeNumber(value, ctx, std::numeric_limits<T>::min(),
                                                 static_cast<long long>(std::numeric_limits<T>::max())));
        } else {
            out = static_cast<T>(ReadRealNumber(value, ctx, std::is_same_v<T, float>));
        }
    }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, std::string& out) {
        if (!value.is_string()) ctx.Fail("expected a text, got " + Excerpt(value));
        out = value.get<std::string>();
    }
};

template <>
struct FieldCodec<Vec2> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, Vec2& out);
};

template <>
struct FieldCodec<Vec3> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, Vec3& out);
};

template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, Color& out);
};

template <>
struct FieldCodec<GameDuration> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, GameDuration& out) {
        out = GameSeconds(ReadRealNumber(value, ctx, false));
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, std::vector<T>& out) {
        if (!value.is_array()) ctx.Fail("expected a list, got " + Excerpt(value));
        out.clear();
        out.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i) FieldCodec<T>::Read(value[i], ctx, out[i]);
    }
};

// References resolve after the whole file exists, so they may point forward.
template <typename T>
struct FieldCodec<Ref<T>> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, Ref<T>& out) {
        if (value.is_null()) {
            out = nullptr;
            return;
        }
        if (!value.is_string()) ctx.Fail("expected an object path, got " + Excerpt(value));
        std::string path = value.get<std::string>();
        ctx.Defer([&ctx, &out, path] {
            Object* object = ctx.FindObject(path);
            if (!object) ctx.Fail("no object at path \"" + path + "\"");
            if constexpr (std::is_same_v<T, Object>) {
                out = object;
            } else {
                T* component = object->GetComponent<T>();
                if (!component) ctx.Fail("object \"" + path + "\" has no component of the field's type");
                out = component;
            }
        });
    }
};

}  // namespace engine
