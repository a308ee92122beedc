#pragma once
// SpriteAtlas: the named sprites of one packed image, read from a manifest
//   {"image": "atlas.png", "sprites": {"ball_0": {"x": 0, "y": 0, "w": 64, "h": 64,
//                                                 "border": [l, t, r, b]}}}
// with the image path relative to the manifest and "border" optional (9-slice, pixels). The
// game's sprites live in the default atlas, assets/sprites/atlas.json, and are found by name.

#include <filesystem>
#include <map>
#include <string>

#include "platform/render/Sprite.h"

namespace engine {

class SpriteAtlas {
public:
    static constexpr const char* kDefaultManifest = "sprites/atlas.json";

    SpriteAtlas() = default;

    // Throws LoadError naming the manifest (and the entry) when it is missing, not JSON or has
    // a bad entry, such as a rectangle outside the image. A missing or broken image is logged and
    // its sprites show the placeholder.
    static SpriteAtlas Load(const std::filesystem::path& manifest);

    // Null when the atlas has no sprite of that name.
    const Sprite* Find(const std::string& name) const;
    const std::map<std::string, Sprite>& Sprites() const { return sprites_; }

    // The default atlas under the asset root, loaded at first use. If it cannot be loaded, one
    // error line is logged and the atlas stays empty (every lookup then shows the placeholder).
    static const SpriteAtlas& Default();
    // Drops the default atlas so the next use loads it again (after the asset root changed), and
    // with it the names already reported missing.
    static void ResetDefault();
    // A sprite of the default atlas; an unknown name logs one error and gives the placeholder.
    static Sprite Get(const std::string& name);

private:
    std::map<std::string, Sprite> sprites_;
};

}  // namespace engine
