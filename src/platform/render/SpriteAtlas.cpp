/*
 * Turns a JSON manifest into a map of named sprites that share one texture, and keeps one such
 * atlas as the default. A lookup through Get reaches Default, which loads the manifest at first
 * use; Load checks the document's shape, loads the image, then checks and builds the entries one
 * by one. The first bad entry throws LoadError and abandons the whole atlas: Load passes it on,
 * Default logs it. The default atlas and the names reported missing are process-wide and are
 * cleared together.
 */
#include "platform/render/SpriteAtlas.h"

#include <memory>
#include <set>

#include "platform/core/AssetPath.h"
#include "platform/core/LoadContext.h"
#include "platform/core/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

// Handed out by reference so that Default can fill the slot and ResetDefault empty it; null means
// not loaded yet.
std::unique_ptr<SpriteAtlas>& DefaultSlot() {
    static std::unique_ptr<SpriteAtlas> atlas;
    return atlas;
}

// The names asked of the default atlas that it does not hold, each logged once per atlas loaded.
std::set<std::string>& ReportedMissing() {
    static std::set<std::string> names;
    return names;
}

int ReadPixels(const nlohmann::json& entry, const char* key, const std::string& where) {
    if (!entry.contains(key) || !entry[key].is_number_integer() || entry[key].get<int>() < 0) {
        throw LoadError(where + ": \"" + key + "\" must be a whole number of pixels, 0 or more");
    }
    return entry[key].get<int>();
}

SpriteBorder ReadBorder(const nlohmann::json& entry, const std::string& where) {
    if (!entry.contains("border")) return {};
    const auto& b = entry["border"];
    bool ok = b.is_array() && b.size() == 4;
    // `ok` guards the loop, so a value that is not an array of four is not indexed.
    for (size_t i = 0; ok && i < 4; ++i) ok = b[i].is_number_integer() && b[i].get<int>() >= 0;
    if (!ok) throw LoadError(where + ": \"border\" must be [left, top, right, bottom] in whole pixels");
    return {b[0].get<int>(), b[1].get<int>(), b[2].get<int>(), b[3].get<int>()};
}

Sprite ReadSprite(const std::string& name, const nlohmann::json& entry,
                  const std::shared_ptr<Texture>& texture, const std::string& where) {
    if (!entry.is_object()) throw LoadError(where + ": expected {\"x\", \"y\", \"w\", \"h\"}");
    static const std::set<std::string> kKeys = {"x", "y", "w", "h", "border"};
    for (const auto& item : entry.items()) {
        if (!kKeys.count(item.key())) throw LoadError(where + ": unknown key \"" + item.key() + "\"");
    }
    IntRect rect{ReadPixels(entry, "x", where), ReadPixels(entry, "y", where), ReadPixels(entry, "w", where),
                 ReadPixels(entry, "h", where)};
    if (rect.w == 0 || rect.h == 0) throw LoadError(where + ": empty rectangle");
    // The far edges are exclusive: in an image 512 wide, x 448 with w 64 ends at 512 and fits, x
    // 449 does not.
    bool inside = rect.x + rect.w <= texture->Width() && rect.y + rect.h <= texture->Height();
    if (!texture->IsPlaceholder() && !inside) {
        throw LoadError(where + ": rectangle reaches outside the " + std::to_string(texture->Width()) + "x" +
                        std::to_string(texture->Height()) + " image");
    }
    SpriteBorder border = ReadBorder(entry, where);
    // Borders may meet: 32 + 32 on a sprite 64 wide passes and leaves no centre, 33 + 32 throws.
    if (border.left + border.right > rect.w || border.top + border.bottom > rect.h) {
        throw LoadError(where + ": border is wider than the sprite");
    }
    // Decided last, so a malformed entry throws even when the image could not be loaded.
    if (texture->IsPlaceholder()) return Sprite::Placeholder(name);
    return Sprite(texture, rect, name, border);
}

}  // namespace

SpriteAtlas SpriteAtlas::Load(const std::filesystem::path& manifest) {
    const std::string file = manifest.string();
    nlohmann::json document = SceneLoader::ReadJsonFile(file);
    if (!document.is_object() || !document.contains("image") || !document["image"].is_string()) {
        throw LoadError(file + ": expected {\"image\": \"file.png\", \"sprites\": {...}}");
    }
    if (!document.contains("sprites") || !document["sprites"].is_object()) {
        throw LoadError(file + ": \"sprites\" must be an object of named rectangles");
    }
    auto texture = Texture::LoadFile(manifest.parent_path() / document["image"].get<std::string>());
    SpriteAtlas atlas;
    for (const auto& item : document["sprites"].items()) {
        atlas.sprites_.emplace(item.key(), ReadSprite(item.key(), item.value(), texture,
                                                      file + ": sprite \"" + item.key() + "\""));
    }
    return atlas;
}

const Sprite* SpriteAtlas::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const SpriteAtlas& SpriteAtlas::Default() {
    auto& slot = DefaultSlot();
    if (!slot) {
        // The slot is filled before loading: when Load throws LoadError, the assignment does not
        // happen and the empty atlas stays, so later calls neither retry nor log again.
        slot = std::make_unique<SpriteAtlas>();
        try {
            *slot = Load(AssetPath::Resolve(kDefaultManifest));
        } catch (const LoadError& e) {
            Log::Error(std::string("render: ") + e.what());
        }
    }
    return *slot;
}

// References from Default and pointers from Find into it dangle after this; sprites copied out by
// Get share ownership of their texture and stay usable.
void SpriteAtlas::ResetDefault() {
    DefaultSlot().reset();
    ReportedMissing().clear();
}

Sprite SpriteAtlas::Get(const std::string& name) {
    if (const Sprite* sprite = Default().Find(name)) return *sprite;
    if (ReportedMissing().insert(name).second) Log::Error("render: no sprite \"" + name + "\" in the atlas");
    return Sprite::Placeholder(name);
}

}  // namespace engine
