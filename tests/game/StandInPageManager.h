#pragma once
// A stand-in page manager for play tests: a switched-off UIManager (so only the code under test
// drives pages and widgets) with `pageCount` empty page objects named "Page_<slot>". With
// `onlyVisible` set, every other page starts switched off.

#include <optional>
#include <string>

#include "platform/core/Scene.h"
#include "ui/UIManager.h"

namespace test {

inline _0_Quarrion::Scripts::UIManager& MakeStandInPageManager(
    engine::Scene& scene, int pageCount,
    std::optional<_0_Quarrion::Scripts::PageSlot> onlyVisible = std::nullopt) {
    using _0_Quarrion::Scripts::UIManager;
    engine::Object& manager = scene.CreateObject("UIManager");
    manager.SetActive(false);
    UIManager& ui = manager.AddComponent<UIManager>();
    UIManager::instance = &ui;
    for (int i = 0; i < pageCount; ++i) {
        engine::Object& page = scene.CreateObject("Page_" + std::to_string(i));
        if (onlyVisible) page.SetActive(i == SlotNumber(*onlyVisible));
        ui.gamePagesList.emplace_back(&page);
    }
    return ui;
}

}  // namespace test
