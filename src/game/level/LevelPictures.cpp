/*
 * Gathers the picture paths of two level sets, from a JSON list or from two subfolders, and works
 * on single pictures: loading, doubling and testing whether a level can be won. Building a
 * LevelPictures only collects paths; no picture is opened until Load is called with one of them.
 * The run's instance lives in one slot shared by Active, Install and Reset, and Active fills it
 * from the default list when it is empty. Load does not judge winnability, so a caller that needs
 * it must pass the picture to CheckPlayable itself.
 */
#include "game/level/LevelPictures.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "platform/core/AssetPath.h"
#include "platform/core/LoadContext.h"
#include "platform/core/SceneLoader.h"
#include "platform/log/Log.h"

namespace _0_Quarrion::Scripts {
namespace {

// Entry order is kept, since it decides the level numbers. The text in `where` grows with the
// index, so a bad third classic entry is reported as "sets.classic[2]". An empty list is accepted
// and gives a set without levels.
std::vector<std::string> ReadSet(const nlohmann::json& list, const std::filesystem::path& listFile,
                                 const std::string& set) {
    const std::string where = listFile.string() + ": sets." + set;
    auto entries = list.find("sets");
    if (entries == list.end() || !entries->is_object() || !entries->contains(set)) {
        throw engine::LoadError(where + ": missing");
    }
    // The contains test above has to come first: operator[] on a const json object requires the
    // key to exist.
    const nlohmann::json& levels = (*entries)[set];
    if (!levels.is_array()) throw engine::LoadError(where + ": expected a list of levels");
    std::vector<std::string> files;
    for (size_t i = 0; i < levels.size(); ++i) {
        const nlohmann::json& level = levels[i];
        if (!level.is_object() || !level.contains("file") || !level["file"].is_string()) {
            throw engine::LoadError(where + "[" + std::to_string(i) + "]: expected a \"file\" text");
        }
        // Joined to the list's own folder, so the result does not depend on the working directory;
        // an absolute path in the entry replaces the folder.
        files.push_back((listFile.parent_path() / level["file"].get<std::string>()).string());
    }
    return files;
}

bool IsPngName(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold. "01.PNG" is accepted this way.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png";
}

std::vector<std::string> ListPictures(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        throw engine::LoadError(folder.string() + ": no such folder of level pictures");
    }
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (IsPngName(entry.path()) && !entry.is_directory()) files.push_back(entry.path().string());
    }
    // A folder that cannot be opened gives an empty iteration and sets `error`; without this test
    // it would pass for a set with no levels.
    if (error) throw engine::LoadError(folder.string() + ": cannot list the folder: " + error.message());
    // Directory iteration has no defined order, so sorting fixes the level numbers. The comparison
    // is by text: "10.png" comes before "2.png", while "02.png" comes before "10.png".
    std::sort(files.begin(), files.end());
    return files;
}

// Matches the grid's own test: alpha 0 is no brick, and the wall colour is compared with alpha.
bool IsTransparent(engine::Color c) {
    return c.a == 0.0f;
}

// The tolerance absorbs float rounding only: one 8-bit step in a single channel is (1/255)², about
// 1.5e-5, already far above 1e-10.
bool IsWall(engine::Color c, engine::Color wall) {
    return engine::Color::SqrDistance(c, wall) < 1e-10f;
}

}  // namespace

// Sorts the pixels into blocked and breakable cells, floods the grid from its open edges and then
// looks for a breakable cell the flood missed. Both maps are indexed y * w + x, with y = 0 as the
// bottom row.
void LevelPictures::CheckPlayable(const engine::Picture& picture, engine::Color wallColor, bool wallsBlock,
                                  const std::string& file) {
    const int w = picture.Width();
    const int h = picture.Height();
    std::vector<char> blocked(static_cast<size_t>(w) * h);
    std::vector<char> breakable(blocked.size());
    int bricks = 0;
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            const engine::Color c = picture.GetPixel(x, y);
            const size_t at = static_cast<size_t>(y) * w + x;
            if (IsTransparent(c)) continue;
            if (IsWall(c, wallColor)) {
                // With wallsBlock false the cell stays open to the flood, yet it still does not
                // count as a breakable brick.
                blocked[at] = wallsBlock;
                continue;
            }
            breakable[at] = 1;
            ++bricks;
        }
    }
    if (bricks == 0) throw UnwinnablePicture(file + ": no breakable brick, the level could never be won");
    // Flood from the cells a ball can arrive at: the bottom row and the two side columns.
    std::vector<char> reached(blocked.size());
    std::vector<size_t> open;
    // Cells are marked when pushed, not when popped, so each enters `open` at most once and the
    // flood must end.
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        const size_t at = static_cast<size_t>(y) * w + x;
        if (reached[at] || blocked[at]) return;
        reached[at] = 1;
        open.push_back(at);
    };
    for (int x = 0; x < w; ++x) visit(x, 0);
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    // Steps go to the four side neighbours only, so a diagonal gap between two walls does not
    // count as a way in. The order in which cells are taken does not affect the result.
    while (!open.empty()) {
        const size_t at = open.back();
        open.pop_back();
        const int x = static_cast<int>(at % w);
        const int y = static_cast<int>(at / w);
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    // Reports the first cell missed, lowest row first; at width 50, index 153 is named as (3, 3).
    for (size_t at = 0; at < blocked.size(); ++at) {
        if (breakable[at] && !reached[at]) {
            throw UnwinnablePicture(
                file + ": the brick at (" + std::to_string(at % w) + ", " + std::to_string(at / w) +
                ") is walled in where no ball can reach it, the level could never be won");
        }
    }
}

bool LevelPictures::WallsBlock(LevelsType set, LevelDifficulty difficulty) {
    return !(set == LevelsType::Special && difficulty == LevelDifficulty::Easy);
}

LevelPictures LevelPictures::FromLevelList(const std::filesystem::path& listFile) {
    const nlohmann::json list = engine::SceneLoader::ReadJsonFile(listFile.string());
    LevelPictures pictures;
    pictures.classic_ = ReadSet(list, listFile, "classic");
    pictures.special_ = ReadSet(list, listFile, "special");
    return pictures;
}

LevelPictures LevelPictures::FromFolder(const std::filesystem::path& folder) {
    LevelPictures pictures;
    pictures.classic_ = ListPictures(folder / "classic");
    pictures.special_ = ListPictures(folder / "special");
    return pictures;
}

// Returns a reference, which is why the empty list is static and outlives the call. Values cast
// from outside the enum match no case and reach the throw.
const std::vector<std::string>& LevelPictures::Files(LevelsType set) const {
    static const std::vector<std::string> kNone;
    switch (set) {
        case LevelsType::Classic:
            return classic_;
        case LevelsType::Special:
            return special_;
        case LevelsType::none:
        case LevelsType::Mine:  // the player's own levels are not shipped or listed here (maker/MyLevels)
            return kNone;
    }
    throw std::out_of_range("level pictures: no set " + std::to_string(static_cast<int>(set)));
}

engine::Picture LevelPictures::Load(const std::string& file) {
    return engine::Picture::Load(file, kPictureSize, kPictureSize);
}

engine::Picture LevelPictures::Doubled(const engine::Picture& source) {
    engine::Picture doubled(source.Width() * 2, source.Height() * 2);
    for (int x = 0; x < doubled.Width(); ++x) {
        // Integer division maps each pair of target pixels to one source pixel: columns 6 and 7
        // both read column 3.
        for (int y = 0; y < doubled.Height(); ++y) doubled.SetPixel(x, y, source.GetPixel(x / 2, y / 2));
    }
    return doubled;
}

std::optional<LevelPictures>& LevelPictures::ActiveSlot() {
    static std::optional<LevelPictures> active;
    return active;
}

// The reference points into the shared slot, so it must not be kept across Install or Reset.
const LevelPictures& LevelPictures::Active() {
    std::optional<LevelPictures>& active = ActiveSlot();
    if (!active) {
        try {
            active = FromLevelList(engine::AssetPath::Resolve(kDefaultList));
        } catch (const engine::LoadError& e) {
            engine::Log::Error(std::string("level: ") + e.what());
            // Storing an empty instance fills the slot, so later calls neither read the list nor
            // log the error again.
            active = LevelPictures();
        }
    }
    return *active;
}

void LevelPictures::Install(LevelPictures pictures) {
    ActiveSlot() = std::move(pictures);
}

void LevelPictures::Reset() {
    ActiveSlot().reset();
}

}  // namespace _0_Quarrion::Scripts
