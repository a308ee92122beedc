#pragma once
// Where authored content lives. The app sets the root once at start-up; loaders resolve
// repo-relative names such as "sprites/atlas.json" or "levels/classic/01.png" against it.

#include <filesystem>
#include <string>

namespace engine {

class AssetPath {
public:
    static void SetRoot(std::filesystem::path root) { root_() = std::move(root); }
    static const std::filesystem::path& Root() { return root_(); }
    static std::filesystem::path Resolve(const std::string& relative) { return root_() / relative; }

private:
    static std::filesystem::path& root_() {
        static std::filesystem::path root = "assets";
        return root;
    }
};

}  // namespace engine
