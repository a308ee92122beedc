#pragma once
// Click bindings: what an authored button calls when pressed, written in scene files as
//   "onClick": [{"target": "Canvas/UIManager", "method": "OnButtonClickEvents", "argument": "PauseBtn"}]
// with "argument" optional and "component" optional (the type to call when several components
// of the target have the method). Targets and methods are resolved once the whole file is
// built; an unknown path, component or method fails the load naming the file and object path.

#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"

namespace engine {

struct ClickBinding {
    std::string target;
    std::string method;
    Ref<Component> component;  // resolved at load
    BoundMethod call;

    // Runs the call if its component still exists.
    void Invoke() const;
};

using ClickBindings = std::vector<ClickBinding>;

template <>
struct FieldCodec<ClickBindings> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, ClickBindings& out);
};

}  // namespace engine
