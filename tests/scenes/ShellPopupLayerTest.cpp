// The shell's popups (exit prompt, rate prompt, menu advert, toast) must be seen over whatever the
// game scene shows, its own popups and the help overlay included.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace {

nlohmann::json Scene(const std::string& name) {
    std::ifstream in(std::string(PB_SOURCE_ASSETS) + "/scenes/" + name + ".json");
    return nlohmann::json::parse(in);
}

// The highest canvas sorting order under `node`, and the order of the canvas named `named`.
void Canvases(const nlohmann::json& node, int& highest, const std::string& named, int& found) {
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        if (component.value("type", "") != "Canvas") continue;
        const int order = component.value("sortingOrder", 0);
        highest = std::max(highest, order);
        if (node.value("name", "") == named) found = order;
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
    for (const char* name : {"InGame", "MenuSample", "InGameSample"}) {
        int highest = 0, unused = -1;
        const nlohmann::json scene = Scene(name);
        for (const auto& root : scene["objects"]) Canvases(root, highest, "", unused);
        EXPECT_GT(popups, highest) << name;
    }
}

}  // namespace
