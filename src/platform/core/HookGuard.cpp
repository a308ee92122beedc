/*
 * Builds one log line for a failed hook, such as "Canvas/Menu: Button.Awake failed: bad index",
 * with "component" standing in when the type is not registered.
 */
#include "platform/core/HookGuard.h"

#include <string>

#include "platform/core/Component.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"

namespace engine {

void ReportHookFailure(const Component& component, std::string_view hook, std::string_view error) {
    const ComponentType* type = component.Type();
    std::string line = component.GetObject().Path() + ": " + (type ? type->Name() : std::string("component"));
    line.append(".").append(hook).append(" failed: ").append(error);
    Log::Error(line);
}

}  // namespace engine
