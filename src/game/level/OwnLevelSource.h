#pragma once
// OwnLevelSource: where the level builder finds a level of the player's own. The level maker keeps
// those levels and installs itself here as the program starts, so the builder asks for a picture
// by number without knowing how the levels are kept.

#include <filesystem>

#include "platform/render/Picture.h"

namespace _0_Quarrion::Scripts {

class OwnLevelSource {
public:
    // The number of a picture played only to try it out (the level editor's test play): no level
    // of the set, so its win records no stars and pays nothing.
    static constexpr int kTrialLevel = 0;

    virtual ~OwnLevelSource() = default;

    // The picture of level `number`. Throws engine::PictureError naming the file when there is
    // none or it cannot be played.
    virtual engine::Picture Load(int number) const = 0;
    // The file level `number` is kept in, to name it in an error.
    virtual std::filesystem::path FileOf(int number) const = 0;

    // This run's source; null until one is installed.
    static const OwnLevelSource* Active() { return active_; }
    static void Install(const OwnLevelSource* source) { active_ = source; }

private:
    static inline const OwnLevelSource* active_ = nullptr;
};

}  // namespace _0_Quarrion::Scripts
