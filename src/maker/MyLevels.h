#pragma once
// MyLevels: the player's own levels, kept as files in a folder of the data folder
// (levels/mine/01.png, 02.png, ...), each a 50x50 picture of the kind the game's level files are.
// A level's number is its file's, and numbers grow in the order levels are made. A file is only
// ever replaced whole (Picture::Save), and every picture is checked before it is kept, with the
// same check the level builder makes before play. A file that cannot be read or played is set
// aside under another name with an error in the log, and the rest of the set stays.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/level/OwnLevelSource.h"
#include "platform/render/Picture.h"

namespace _0_Quarrion::Scripts {

struct MyLevel {
    int number = 0;
    engine::Picture picture{1, 1};
};

class MyLevels : public OwnLevelSource {
public:
    // Where the levels live inside the data folder.
    static constexpr const char* kFolder = "levels/mine";
    // The number the editor's test play goes by: the picture being tried, kept in no file.
    static constexpr int kTrial = OwnLevelSource::kTrialLevel;

    explicit MyLevels(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder_; }
    // The file of level `number`: "07.png", "123.png".
    std::filesystem::path FileOf(int number) const override;

    // Every level, by number, read from the folder now; damaged files are set aside first.
    std::vector<MyLevel> List() const;
    int Count() const { return static_cast<int>(List().size()); }
    // The picture of level `number` (at kTrial, the one being tried). Throws engine::PictureError
    // naming the file when there is none or it cannot be played (the file is then set aside).
    engine::Picture Load(int number) const override;
    // The picture the editor plays without saving it, or none.
    void SetTrial(std::optional<engine::Picture> picture) { trial_ = std::move(picture); }

    // Keeps `picture` as a new level after every other and returns its number; never writes over
    // a file. Throws engine::PictureError (UnwinnablePicture among them) saying what is wrong.
    int Add(const engine::Picture& picture);
    // Makes a picture file (PNG, JPEG, BMP or GIF) a new level as Add does: its subject cropped and
    // scaled to 50x50 in at most 32 colours, none of them the wall colour. Throws
    // engine::ImageImportError or engine::PictureError saying what is wrong; nothing is kept then.
    int Import(const std::filesystem::path& file);
    // The picture Import would keep, kept nowhere: for the editor to touch up. Throws as Import does.
    static engine::Picture Imported(const std::filesystem::path& file);
    // The last level made or shared in this run, if any.
    std::optional<int> LastMade() const { return lastMade_; }
    void NoteShared(int number) { lastMade_ = number; }
    // Replaces level `number` with `picture`, checked as by Add; on failure the old file stays.
    void Replace(int number, const engine::Picture& picture) const;
    // Removes level `number`'s file; false when it had none.
    bool Remove(int number) const;

    // Throws engine::PictureError naming `where` when `picture` could not be a level: not 50x50, no
    // breakable brick, or a brick no ball can reach.
    static void Check(const engine::Picture& picture, const std::string& where);

    // This run's levels, in the data folder the program chose; none until Install, which also
    // makes them the level builder's OwnLevelSource.
    static MyLevels* Active();
    static void Install(std::optional<MyLevels> levels);

private:
    std::optional<int> NumberOf(const std::filesystem::path& file) const;
    std::vector<int> Numbers() const;
    void SetAside(const std::filesystem::path& file, const std::string& why) const;

    std::filesystem::path folder_;
    std::optional<int> lastMade_;
    std::optional<engine::Picture> trial_;
};

}  // namespace _0_Quarrion::Scripts
