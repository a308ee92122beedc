#pragma once
// A small game scene for the page manager's tests: UIManager with fifteen pages, the level list
// contents, a level button template with three star images, counters and the help overlay.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/prefs/ScopedPrefs.h"
#include "ui/UIManager.h"
#include "ui/VisiblePageSlot.h"

namespace test {

// The scene file text; `levels` buttons per set.
std::string MenuSceneJson(int levels);

class MenuSceneFixture {
public:
    explicit MenuSceneFixture(int levels = 10);
    ~MenuSceneFixture();

    _0_Quarrion::Scripts::UIManager& Ui() { return *_0_Quarrion::Scripts::UIManager::instance; }
    engine::Object& Page(_0_Quarrion::Scripts::PageSlot slot) { return *Ui().PageObject(slot); }
    std::optional<_0_Quarrion::Scripts::PageSlot> VisiblePage() { return VisibleSlot(Ui()); }
    // The picture file behind level `level` of "classic" or "special".
    std::filesystem::path PictureFile(const std::string& set, int level) const;
    engine::Engine engine;
    engine::ScopedPrefs prefs;

private:
    std::filesystem::path pictures_;
};

}  // namespace test
