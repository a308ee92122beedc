#pragma once
// GuardHook: the one failure model of every component hook and callback the engine calls. A
// throw ends that call only: the error is logged with the object's path, the component's type
// and the hook, and the frame, the physics step and the other components go on, as the game's
// operations rely on ("an index outside a list ends the operation").

#include <exception>
#include <string_view>

namespace engine {

class Component;

void ReportHookFailure(const Component& component, std::string_view hook, std::string_view error);

template <typename F>
void GuardHook(Component& component, std::string_view hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        ReportHookFailure(component, hook, e.what());
    } catch (...) {
        ReportHookFailure(component, hook, "unknown error");
    }
}

}  // namespace engine
