#pragma once
// SceneManager: the game's scenes by number and name (the build list: number 0 starts the game)
// and loading them. A load asked for during a frame happens at the end of that frame: every
// object not marked to survive loads is destroyed, the scene file is built and activated, and
// then the scene-loaded listeners run.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Scene;

class SceneManager {
public:
    using LoadedListener = std::function<void(const std::string& name, int index)>;

    explicit SceneManager(Scene& scene) : scene_(scene) {}

    // Scene names in build order; scene `name` lives in assets/scenes/<name>.json.
    void SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }
    const std::vector<std::string>& BuildList() const { return buildList_; }

    // Queue a load for the end of the frame; an unknown scene is an error at once
    // (std::out_of_range for a number, std::invalid_argument for a name).
    void LoadScene(int index);
    void LoadScene(const std::string& name);
    // Loads now (start-up and tests). Content errors are logged and leave an empty scene; returns
    // whether the scene was built.
    bool LoadNow(int index);
    // The error of the last load that could not be built ("" after one that was): the program
    // ends on it rather than running an empty scene.
    const std::string& LoadFailure() const { return loadFailure_; }

    // Runs a queued load; called by the Engine at the end of the frame.
    void ProcessPendingLoad();
    bool HasPendingLoad() const { return pending_.has_value(); }

    const std::string& ActiveSceneName() const { return activeName_; }
    int ActiveSceneIndex() const { return activeIndex_; }

    int AddLoadedListener(LoadedListener listener);
    void RemoveLoadedListener(int id) { listeners_.erase(id); }

private:
    int IndexOf(const std::string& name) const;

    Scene& scene_;
    std::vector<std::string> buildList_;
    std::optional<int> pending_;
    std::string activeName_;
    int activeIndex_ = -1;
    std::string loadFailure_;
    std::map<int, LoadedListener> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
