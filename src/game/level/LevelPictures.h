#pragma once
// LevelPictures: where this run's level pictures come from. The shipped levels are listed, set by
// set and in level order, in assets/levels/levels.json; a player's own folder holds classic/ and
// special/ subfolders whose PNG files are the levels in file-name order. Pictures are read only
// when their level is played, and a missing file, a file that is no PNG or one that is not 50x50
// pixels is an error naming the file.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/state/LevelChoice.h"
#include "platform/render/Picture.h"

namespace _0_Quarrion::Scripts {

// A picture that reads well but whose level could never be won.
class UnwinnablePicture : public engine::PictureError {
public:
    using engine::PictureError::PictureError;
};

class LevelPictures {
public:
    static constexpr const char* kDefaultList = "levels/levels.json";
    static constexpr int kPictureSize = 50;
    // The colour level files mark walls with (magenta), as the game scene's level builder reads them.
    static constexpr engine::Color kWallColor{1, 0, 1, 1};

    // Reads a level list ({"sets": {"classic": [{"file": "classic/01.png"}, ...], "special": [...]}},
    // files relative to the list's folder). Throws engine::LoadError naming the file and the entry.
    static LevelPictures FromLevelList(const std::filesystem::path& listFile);
    // Lists FOLDER/classic/*.png and FOLDER/special/*.png by file name. Throws engine::LoadError
    // naming the folder when either subfolder is missing.
    static LevelPictures FromFolder(const std::filesystem::path& folder);

    // The picture files of a set, level n at entry n - 1; none has no pictures.
    const std::vector<std::string>& Files(LevelsType set) const;
    int Count(LevelsType set) const { return static_cast<int>(Files(set).size()); }

    // Reads one level picture. Throws engine::PictureError naming the file when it is missing, is
    // not a PNG or is not 50x50.
    static engine::Picture Load(const std::string& file);
    // Refuses (UnwinnablePicture naming the file) a picture that cannot be won: one without a
    // breakable brick, or with a breakable brick that no ball reaches, walled in away from the
    // open sides and bottom of the grid where balls come from. Transparent pixels and breakable
    // bricks let a ball through (a ball breaks its way in); pixels of `wallColor` do too when
    // `wallsBlock` is false (Special at Easy, where walls are left out).
    static void CheckPlayable(const engine::Picture& picture, engine::Color wallColor, bool wallsBlock,
                              const std::string& file);
    // Whether wall pixels stand in the balls' way in this set at this difficulty: everywhere but
    // in Special at Easy, which leaves its walls out.
    static bool WallsBlock(LevelsType set, LevelDifficulty difficulty);
    // The picture twice as wide and high, each pixel becoming a 2x2 block of its colour.
    static engine::Picture Doubled(const engine::Picture& source);

    // The pictures of this run: the installed ones, else the shipped list under the asset root,
    // read at first use. A shipped list that cannot be read is logged once and gives no levels.
    static const LevelPictures& Active();
    // Makes `pictures` this run's levels (the player's own folder); lasts until the next Install or Reset.
    static void Install(LevelPictures pictures);
    // Forgets the installed or read pictures, so the next Active() reads the shipped list again.
    static void Reset();

private:
    std::vector<std::string> classic_;
    std::vector<std::string> special_;

    static std::optional<LevelPictures>& ActiveSlot();
};

}  // namespace _0_Quarrion::Scripts
