// The shell's popups (exit prompt, rate prompt, menu advert, toast) must be seen over whatever the
// game scene shows, its own popups and the help overlay included; only the "turn your phone" hint
// of a sideways screen covers them.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

nlohmann::json Scene(const std::string& name) {
    std::ifstream in(std::string(PB_SOURCE_ASSETS) + "/scenes/" + name + ".json");
    return nlohmann::json::parse(in);
}

// The highest canvas sorting order under `node` (the orientation hint's aside), and the order of
// the canvas named `named`.
void Canvases(const nlohmann::json& node, int& highest, const std::string& named, int& found) {
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        if (component.value("type", "") != "Canvas") continue;
        const int order = component.value("sortingOrder", 0);
        if (node.value("name", "") == named) found = order;
        if (node.value("name", "") != "OrientationCanvas") highest = std::max(highest, order);
    }
    for (const auto& child : node.value("children", nlohmann::json::array()))
        Canvases(child, highest, named, found);
}

TEST(ShellPopupLayer, TheShellsPopupCanvasIsAboveEveryCanvasOfTheScenesItStarts) {
    int loaderHighest = 0, popups = -1;
    const nlohmann::json loader = Scene("Loader");
    for (const auto& root : loader["objects"]) Canvases(root, loaderHighest, "PopupCanvas", popups);
    ASSERT_GE(popups, 0) << "the loader scene has a PopupCanvas";
    EXPECT_EQ(popups, loaderHighest);
    int ignored = 0, hint = -1;
    for (const auto& root : loader["objects"]) Canvases(root, ignored, "OrientationCanvas", hint);
    EXPECT_GT(hint, popups) << "the turn-your-phone hint covers the popups too";
    for (const char* name : {"InGame", "MenuSample", "InGameSample"}) {
        int highest = 0, unused = -1;
        const nlohmann::json scene = Scene(name);
        for (const auto& root : scene["objects"]) Canvases(root, highest, "", unused);
        EXPECT_GT(popups, highest) << name;
    }
}

}  // namespace
