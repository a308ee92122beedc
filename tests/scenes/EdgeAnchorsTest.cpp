// Scene data for every screen shape: an element that a page places along its top or bottom edge
// must be anchored to that edge inside the safe area, or on a taller phone it drifts toward the
// middle and under a notch it hides. Authored pages are 1080x1920 units (edges at y +-960); an
// element centred on the page that comes within kEdgeBand of an edge is a layout fault, named here.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

constexpr float kHalfHeight = 960;
constexpr float kEdgeBand = 120;

nlohmann::json Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

const nlohmann::json* RectOf(const nlohmann::json& node) {
    const auto components = node.find("components");
    if (components == node.end()) return nullptr;
    for (const auto& component : *components) {
        if (component.value("type", "") == "RectTransform") return &component;
    }
    return nullptr;
}

std::vector<float> Pair(const nlohmann::json& rect, const char* field, std::vector<float> fallback) {
    return rect.contains(field) ? rect[field].get<std::vector<float>>() : fallback;
}

bool StretchesOverItsParent(const nlohmann::json& rect) {
    return Pair(rect, "anchorMin", {0.5f, 0.5f}) == std::vector<float>{0, 0} &&
           Pair(rect, "anchorMax", {0.5f, 0.5f}) == std::vector<float>{1, 1} &&
           Pair(rect, "sizeDelta", {100, 100}) == std::vector<float>{0, 0};
}

// The elements laid on a full-screen page (or a full-screen container inside one) that are centred
// on it yet reach into the band along its top or bottom edge.
void EdgeElements(const nlohmann::json& page, const std::string& path, std::vector<std::string>& out,
                  int& looked) {
    for (const auto& child : page.value("children", nlohmann::json::array())) {
        const std::string at = path + "/" + child.value("name", "?");
        const nlohmann::json* rect = RectOf(child);
        if (!rect) continue;
        if (StretchesOverItsParent(*rect)) {
            EdgeElements(child, at, out, looked);
            continue;
        }
        ++looked;
        const auto anchorMin = Pair(*rect, "anchorMin", {0.5f, 0.5f});
        const auto anchorMax = Pair(*rect, "anchorMax", {0.5f, 0.5f});
        if (anchorMin[1] != 0.5f || anchorMax[1] != 0.5f) continue;  // anchored to an edge already
        const float y = child.contains("position") ? child["position"][1].get<float>() : 0;
        const float half = Pair(*rect, "sizeDelta", {100, 100})[1] * 0.5f;
        if (y + half > kHalfHeight - kEdgeBand || y - half < kEdgeBand - kHalfHeight) out.push_back(at);
    }
}

// Every full-screen page of a scene's canvases and every full-screen template; `looked` counts the
// elements seen on them.
std::vector<std::string> Offenders(int& looked) {
    const std::filesystem::path assets = PB_SOURCE_ASSETS;
    std::vector<std::string> found;
    auto pagesOf = [&](const nlohmann::json& node, const std::string& path, auto& self) -> void {
        const std::string at = path + "/" + node.value("name", "?");
        if (const nlohmann::json* rect = RectOf(node); rect && StretchesOverItsParent(*rect)) {
            EdgeElements(node, at, found, looked);
            return;
        }
        for (const auto& child : node.value("children", nlohmann::json::array())) self(child, at, self);
    };
    for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes")) {
        const nlohmann::json scene = Read(entry.path());
        if (!scene.contains("objects")) continue;
        for (const auto& root : scene["objects"]) pagesOf(root, entry.path().filename().string(), pagesOf);
    }
    for (const auto& entry : std::filesystem::directory_iterator(assets / "templates"))
        pagesOf(Read(entry.path()), entry.path().filename().string(), pagesOf);
    return found;
}

TEST(EdgeAnchors, ElementsAlongAPagesTopOrBottomAreAnchoredToThatEdge) {
    int looked = 0;
    for (const std::string& element : Offenders(looked))
        ADD_FAILURE()
            << element << " sits along its page's edge but is centred: anchor it to that edge "
            << "([0.5, 1] or [0.5, 0], the position measured from the edge) with \"safeArea\": true";
    EXPECT_GT(looked, 100) << "the pages of the game, the loader and the popup templates were all read";
}

}  // namespace
