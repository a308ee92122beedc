/*
 * Turns a scene number or name into a load. LoadScene only checks and stores the index;
 * ProcessPendingLoad later hands it to LoadNow, which clears out the old scene, builds the new one
 * and notifies the listeners. A failed build is logged and kept in `loadFailure_`, not thrown, and
 * the listeners still run.
 */
#include "platform/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/AssetPath.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/log/Log.h"

namespace engine {

int SceneManager::IndexOf(const std::string& name) const {
    auto it = std::find(buildList_.begin(), buildList_.end(), name);
    if (it == buildList_.end())
        throw std::invalid_argument("no scene named \"" + name + "\" in the build list");
    return static_cast<int>(it - buildList_.begin());
}

void SceneManager::LoadScene(int index) {
    if (index < 0 || index >= static_cast<int>(buildList_.size())) {
        throw std::out_of_range("no scene number " + std::to_string(index) + " in the build list");
    }
    // A later request in the same frame replaces this one.
    pending_ = index;
}

void SceneManager::LoadScene(const std::string& name) {
    pending_ = IndexOf(name);
}

void SceneManager::ProcessPendingLoad() {
    if (!pending_) return;
    int index = *pending_;
    // Cleared before loading, so a load requested by a hook or listener during this one stays
    // queued.
    pending_.reset();
    LoadNow(index);
}

bool SceneManager::LoadNow(int index) {
    if (index < 0 || index >= static_cast<int>(buildList_.size())) {
        throw std::out_of_range("no scene number " + std::to_string(index) + " in the build list");
    }
    scene_.DestroyAllExceptSurvivors();
    scene_.FlushDestroyed();
    activeName_ = buildList_[static_cast<size_t>(index)];
    activeIndex_ = index;
    std::string relative = "scenes/" + activeName_ + ".json";
    bool built = true;
    loadFailure_.clear();
    try {
        SceneLoader::LoadScene(scene_, SceneLoader::ReadJsonFile(AssetPath::Resolve(relative).string()),
                               "assets/" + relative);
    } catch (const std::exception& e) {
        loadFailure_ = std::string("scene: ") + e.what();
        Log::Error(loadFailure_);
        built = false;
    }
    // Listeners may add or remove listeners: walk a copy.
    auto listeners = listeners_;
    // A listener removed by an earlier one in this round is still called.
    for (auto& [id, listener] : listeners) listener(activeName_, index);
    return built;
}

int SceneManager::AddLoadedListener(LoadedListener listener) {
    // Ids count up from 1 and are not reused.
    listeners_[nextListener_] = std::move(listener);
    return nextListener_++;
}

}  // namespace engine
