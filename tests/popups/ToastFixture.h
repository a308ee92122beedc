#pragma once
// A toast as the loader scene has it: the handler on a holder named "Toast", the panel and its text
// below. The holder is not finished, so a test can add its own components to it first.

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "popups/ToastHandler.h"

namespace shell_tests {

struct BuiltToast {
    engine::Object* holder = nullptr;
    engine::Object* panel = nullptr;
    engine::Text* text = nullptr;
    ToastHandler* toast = nullptr;
};

inline BuiltToast BuildToast(engine::Scene& scene) {
    BuiltToast built;
    built.holder = &scene.CreateObject("Toast", nullptr, true);
    built.panel = &scene.CreateObject("Panel", &built.holder->GetTransform(), true);
    built.text =
        &scene.CreateObject("Message", &built.panel->GetTransform(), true).AddComponent<engine::Text>();
    built.toast = &built.holder->AddComponent<ToastHandler>();
    built.toast->mainObj = built.panel;
    built.toast->ToastText = built.text;
    return built;
}

}  // namespace shell_tests
