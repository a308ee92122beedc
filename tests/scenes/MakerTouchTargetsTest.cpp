// Scene data of the level maker's pages at phone size: every button there, and every cell of a grid
// the pages fill with buttons, must be big enough for a finger. A 1080x1920 page is 360x640 CSS
// pixels on the smallest phone the game lays out for, three units a CSS pixel, so a 40-pixel
// target is 120 units.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

constexpr float kSmallestTouch = 120;

nlohmann::json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

const nlohmann::json* ComponentOf(const nlohmann::json& node, const std::string& type) {
    const auto components = node.find("components");
    if (components == node.end()) return nullptr;
    for (const auto& component : *components) {
        if (component.value("type", "") == type) return &component;
    }
    return nullptr;
}

bool TooSmall(const nlohmann::json& size) {
    return size[0].get<float>() < kSmallestTouch || size[1].get<float>() < kSmallestTouch;
}

// The smallest a page is: the whole 1080x1920 canvas (a taller screen only makes it taller).
const nlohmann::json kSmallestPage = nlohmann::json::array({1080, 1920});

// The buttons and grid cells under `node` smaller than a finger, by path; `looked` counts those seen.
// `parentSize` is the size of the node's parent where it is known (a page), else null: an element
// stretched by its anchors inside a parent of unknown size is not measured.
void SmallTargets(const nlohmann::json& node, const std::string& path, const nlohmann::json& parentSize,
                  std::vector<std::string>& out, int& looked) {
    const std::string at = path + "/" + node.value("name", "?");
    const nlohmann::json* rect = ComponentOf(node, "RectTransform");
    nlohmann::json size = nullptr;
    if (rect) {
        const nlohmann::json min = rect->value("anchorMin", nlohmann::json::array({0.5, 0.5}));
        const nlohmann::json max = rect->value("anchorMax", nlohmann::json::array({0.5, 0.5}));
        if (min == max) {
            size = (*rect)["sizeDelta"];
        } else if (!parentSize.is_null()) {
            size = nlohmann::json::array();
            for (int axis = 0; axis < 2; ++axis)
                size.push_back((max[axis].get<float>() - min[axis].get<float>()) *
                                   parentSize[axis].get<float>() +
                               (*rect)["sizeDelta"][axis].get<float>());
        }
    }
    if (ComponentOf(node, "Button") && !size.is_null()) {
        ++looked;
        if (TooSmall(size)) out.push_back(at + " " + size.dump());
    }
    if (const nlohmann::json* grid = ComponentOf(node, "GridLayout")) {
        ++looked;
        if (TooSmall((*grid)["cellSize"])) out.push_back(at + " cells " + (*grid)["cellSize"].dump());
    }
    for (const auto& child : node.value("children", nlohmann::json::array()))
        SmallTargets(child, at, size, out, looked);
}

// The maker's pages in the game scene and the templates they fill their lists and palettes with.
std::vector<std::string> Offenders(int& looked) {
    const std::filesystem::path assets = PB_SOURCE_ASSETS;
    const std::vector<std::string> pages = {"MyLevelsPage", "LevelEditorPage", "ShareLevelPage"};
    std::vector<std::string> found;
    int pagesSeen = 0;
    auto walk = [&](const nlohmann::json& node, const std::string& path, auto& self) -> void {
        const std::string name = node.value("name", "");
        if (std::find(pages.begin(), pages.end(), name) != pages.end()) {
            ++pagesSeen;
            SmallTargets(node, path, kSmallestPage, found, looked);
            return;
        }
        for (const auto& child : node.value("children", nlohmann::json::array()))
            self(child, path + "/" + name, self);
    };
    const nlohmann::json scene = Read(assets / "scenes" / "InGame.json");
    for (const auto& root : scene["objects"]) walk(root, "InGame.json", walk);
    EXPECT_EQ(pagesSeen, static_cast<int>(pages.size())) << "every maker page was found in the scene";
    for (const char* name : {"MyLevelTile.json", "EditorSwatch.json"})
        SmallTargets(Read(assets / "templates" / name), name, nullptr, found, looked);
    return found;
}

TEST(MakerTouchTargets, EveryButtonAndGridCellOfTheMakersPagesFitsAFinger) {
    int looked = 0;
    for (const std::string& target : Offenders(looked))
        ADD_FAILURE() << target << " is under " << kSmallestTouch
                      << " units (40 CSS pixels on a 360x640 phone) on a side: too small to touch";
    EXPECT_GT(looked, 25) << "the maker's buttons, its lists' and palettes' grids were all read";
}

}  // namespace
