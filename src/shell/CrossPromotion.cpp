/*
 * Reads a JSON file of promoted games into the shell's public advert fields. The old data is
 * emptied first, then the file is opened and parsed, and its "menu" and "exit" lists pass through
 * the same filter, which drops and logs entries it cannot use. From the menu list one advert is
 * picked by rotation; the exit list is handed over whole as two parallel lists.
 */
#include "shell/CrossPromotion.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/core/AssetPath.h"
#include "platform/core/RegularFile.h"
#include "platform/device/AppIdentity.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Texture.h"
#include "shell/AdManager.h"
#include "shell/StoredValues.h"

namespace {

struct Advert {
    engine::Sprite picture;
    std::string store;
};

void Complain(const std::string& file, const std::string& what) {
    engine::Log::Error("shell: assets/" + file + ": " + what);
}

// A picture named by the list stays inside the asset folder, whoever wrote the list.
bool IsInsideAssets(const std::string& path) {
    const std::filesystem::path relative(path);
    if (path.empty() || relative.is_absolute() || relative.has_root_name()) return false;
    // The test goes part by part, so "promo/../a.png" is refused although it would end up inside,
    // while "a..b.png" passes because no whole part is "..".
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

// The usable entries of one list; each unusable one is reported and left out.
std::vector<Advert> ReadList(const nlohmann::json& document, const char* list, const std::string& file) {
    std::vector<Advert> adverts;
    auto found = document.find(list);
    // An absent list is allowed and logs nothing; a value of the wrong kind is reported.
    if (found == document.end()) return adverts;
    if (!found->is_array()) {
        Complain(file, std::string("\"") + list + "\" must be a list of adverts");
        return adverts;
    }
    for (size_t i = 0; i < found->size(); ++i) {
        const nlohmann::json& entry = (*found)[i];
        const std::string where = std::string(list) + "[" + std::to_string(i) + "]";
        // The object test must come first, since value() throws on anything but an object. A
        // missing key yields null here, which fails the string test as a number would.
        if (!entry.is_object() || !entry.value("picture", nlohmann::json()).is_string() ||
            !entry.value("store", nlohmann::json()).is_string()) {
            Complain(file, where + " needs a \"picture\" and a \"store\" text");
            continue;
        }
        std::string store = entry["store"].get<std::string>();
        if (!engine::AppIdentity::IsPackageIdentifier(store)) {
            Complain(file, where + ": \"" + store + "\" is not a store identifier like com.example.game");
            continue;
        }
        const std::string picture = entry["picture"].get<std::string>();
        if (!IsInsideAssets(picture)) {
            Complain(file, where + ": the picture must be a path inside assets/, got \"" + picture + "\"");
            continue;
        }
        auto texture = engine::Texture::LoadAsset(picture);
        if (!texture || texture->IsPlaceholder()) {
            Complain(file, where + ": the picture " + picture + " cannot be read");
            continue;
        }
        adverts.push_back({engine::Sprite::WholeTexture(texture, picture), std::move(store)});
    }
    return adverts;
}

}  // namespace

void LoadCrossPromotion(AdManager& shell, const std::string& assetFile) {
    if (assetFile.empty()) return;
    // Emptied before the file is touched, so the error returns below leave no advert from an
    // earlier call.
    shell.MenuAdTexture = {};
    shell.MenuAdLinkTo.clear();
    shell.ExitAdTextureList.clear();
    shell.ExitAdLinkToList.clear();
    shell.TotalAvailableMenuAdsCount = 0;
    shell.TotalExitAdsCount = 0;
    std::ifstream in;
    if (engine::WhyNotARegularFile(engine::AssetPath::Resolve(assetFile)).empty()) {
        in.open(engine::AssetPath::Resolve(assetFile));
    }
    if (!in) {
        Complain(assetFile, "cannot be read; no game is promoted");
        return;
    }
    // The false argument turns exceptions off: malformed text gives a discarded value, tested
    // next.
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Complain(assetFile, "is not a JSON object; no game is promoted");
        return;
    }
    std::vector<Advert> menu = ReadList(document, "menu", assetFile);
    std::vector<Advert> exits = ReadList(document, "exit", assetFile);
    shell.TotalAvailableMenuAdsCount = static_cast<int32_t>(menu.size());
    if (!menu.empty()) {
        const bool shownBefore = engine::Prefs::Active().HasKey("CurrentMenuAdIndex");
        const int last = ReadStoredCount("CurrentMenuAdIndex");
        // With three usable adverts and 2 stored, (2 + 1) % 3 gives 0, back to the first. The
        // remainder also keeps the index in range when the list has shrunk: 4 stored and two
        // adverts left gives 1.
        shell.CurrentMenuAdIndex = shownBefore ? (last + 1) % static_cast<int>(menu.size()) : 0;
        const Advert& chosen = menu[static_cast<size_t>(shell.CurrentMenuAdIndex)];
        shell.MenuAdTexture = chosen.picture;
        shell.MenuAdLinkTo = chosen.store;
    }
    for (Advert& advert : exits) {
        // Picture and store are pushed together so that the same index in both lists names one
        // game.
        shell.ExitAdTextureList.push_back(std::move(advert.picture));
        shell.ExitAdLinkToList.push_back(std::move(advert.store));
    }
    shell.TotalExitAdsCount = static_cast<int32_t>(shell.ExitAdTextureList.size());
}
