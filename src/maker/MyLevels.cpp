/*
 * Keeps the player's levels as numbered files and treats the folder itself as the list, reading it
 * anew on each call. Pictures pass Check before they are written and again when they are loaded,
 * so a file changed from outside is caught too. Load moves a bad file aside, and List relies on
 * that to skip it. Add draws numbers from both the folder and a stored preference, and Install
 * shares one store between the maker's pages and the level builder.
 */
#include "maker/MyLevels.h"

#include <algorithm>
#include <array>
#include <chrono>

#include "game/level/LevelPictures.h"
#include "platform/device/DataFolder.h"
#include "platform/image/ImageImport.h"
#include "platform/log/Log.h"
#include "platform/prefs/MoveAside.h"
#include "platform/prefs/Prefs.h"

namespace _0_Quarrion::Scripts {
namespace {

constexpr int kSide = LevelPictures::kPictureSize;
constexpr int kImportColours = 32;
// The highest number a level of the player's own was ever given.
constexpr const char* kLastNumberKey =
    "MyLevelsLastNumber";  // few enough that an imported level reads as pixel art

// A static inside a function is built on first use, so it does not depend on the order in which
// other globals are set up.
std::optional<MyLevels>& ActiveSlot() {
    static std::optional<MyLevels> active;
    return active;
}

}  // namespace

MyLevels::MyLevels(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path MyLevels::FileOf(int number) const {
    std::string name = std::to_string(number);
    // Pads to two digits only: 7 gives 07.png and 123 stays 123.png.
    if (name.size() < 2) name.insert(0, 2 - name.size(), '0');
    return folder_ / (name + ".png");
}

// Only names the game gives count as levels: digits, ".png", and the number written as FileOf
// writes it, so "7.png" beside "07.png" cannot make two levels of one number.
std::optional<int> MyLevels::NumberOf(const std::filesystem::path& file) const {
    const std::string stem = file.stem().string();
    // At most six digits, so stoi below cannot overflow an int.
    if (file.extension() != ".png" || stem.empty() || stem.size() > 6) return std::nullopt;
    if (!std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int number = std::stoi(stem);
    if (number < 1 || FileOf(number).filename() != file.filename()) return std::nullopt;
    return number;
}

std::vector<int> MyLevels::Numbers() const {
    std::vector<int> numbers;
    // With an error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        if (!entry.is_regular_file(error)) continue;
        if (std::optional<int> number = NumberOf(entry.path())) numbers.push_back(*number);
    }
    // Folder order is unspecified; Add depends on the sort when it takes the last entry as the
    // highest.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void MyLevels::SetAside(const std::filesystem::path& file, const std::string& why) const {
    const engine::MoveAsideResult moved = engine::MoveAside(file, std::chrono::system_clock::now());
    if (moved.moved) {
        engine::Log::Error("my levels: " + why + "; the file is kept as " + moved.newPath.string());
    } else {
        engine::Log::Error("my levels: " + why + "; " + moved.error);
    }
}

// Decodes and checks every file on each call. If 2 of levels 1, 2 and 3 is damaged, the result
// holds 1 and 3.
std::vector<MyLevel> MyLevels::List() const {
    std::vector<MyLevel> levels;
    for (int number : Numbers()) {
        try {
            levels.push_back({number, Load(number)});
        } catch (const engine::PictureError&) {
            // Load has set the file aside and said why.
        }
    }
    return levels;
}

engine::Picture MyLevels::Load(int number) const {
    if (number == kTrial) {
        if (!trial_) throw engine::PictureError("no picture is being tried");
        Check(*trial_, "the picture being tried");
        return *trial_;
    }
    const std::filesystem::path file = FileOf(number);
    std::error_code error;
    // Tested outside the try block, so a level that is merely absent is reported without trying to
    // move a file that is not there.
    if (!std::filesystem::is_regular_file(file, error)) {
        throw engine::PictureError(file.string() + ": no such level of yours");
    }
    try {
        engine::Picture picture = LevelPictures::Load(file.string());
        Check(picture, file.string());
        return picture;
    } catch (const engine::PictureError& e) {
        // The file is moved first, then the same exception goes on to the caller, who can still
        // show the reason.
        SetAside(file, e.what());
        throw;
    }
}

void MyLevels::Check(const engine::Picture& picture, const std::string& where) {
    // The message begins with where, which callers set to a file path or to a name the player will
    // read.
    if (picture.Width() != kSide || picture.Height() != kSide) {
        throw engine::PictureError(where + ": the picture is " + std::to_string(picture.Width()) + "x" +
                                   std::to_string(picture.Height()) + ", a level is " +
                                   std::to_string(kSide) + "x" + std::to_string(kSide));
    }
    LevelPictures::CheckPlayable(picture, LevelPictures::kWallColor, true, where);
}

int MyLevels::Add(const engine::Picture& picture) {
    // Numbers never come back, not even a deleted level's: a new level must not inherit the star
    // records kept under an old one's number.
    const std::vector<int> numbers = Numbers();
    // With files 1, 2 and 5 and a stored last number of 7, the new level is 8; with neither, it is
    // 1.
    int number =
        std::max(numbers.empty() ? 0 : numbers.back(), engine::Prefs::Active().GetInt(kLastNumberKey)) + 1;
    std::error_code error;
    while (std::filesystem::exists(FileOf(number), error)) ++number;  // a file no listing counted
    // Checked before the folder is made or a file written, so a refused picture leaves nothing
    // behind and uses up no number.
    Check(picture, FileOf(number).string());
    std::filesystem::create_directories(folder_, error);
    picture.Save(FileOf(number));
    // Recorded only after Save has returned, so a save that throws does not spend the number.
    engine::Prefs::Active().RaiseInt(kLastNumberKey, number);
    engine::ScheduleDataFolderSave();
    lastMade_ = number;
    return number;
}

int MyLevels::Import(const std::filesystem::path& file) {
    return Add(Imported(file));
}

engine::Picture MyLevels::Imported(const std::filesystem::path& file) {
    engine::ImportOptions options;
    options.side = kSide;
    options.maxColours = kImportColours;
    const engine::Color wall = LevelPictures::kWallColor;
    // The importer wants bytes, so the wall's 0 to 1 channels are scaled to 0 to 255. Avoiding
    // that colour keeps an imported picture from gaining walls by chance.
    options.avoid =
        std::array<uint8_t, 3>{static_cast<uint8_t>(wall.r * 255), static_cast<uint8_t>(wall.g * 255),
                               static_cast<uint8_t>(wall.b * 255)};
    return engine::ImportPicture(file, options);
}

void MyLevels::Replace(int number, const engine::Picture& picture) const {
    Check(picture, FileOf(number).string());
    picture.Save(FileOf(number));
    engine::ScheduleDataFolderSave();
}

// The stored last number is left alone, so the removed level's number is not given out again. A
// failed removal also returns false, as the error code replaces an exception.
bool MyLevels::Remove(int number) const {
    std::error_code error;
    const bool removed = std::filesystem::remove(FileOf(number), error);
    engine::ScheduleDataFolderSave();
    return removed;
}

// Points into the slot itself, so fetch it anew rather than keep it: installing nullopt destroys
// the store.
MyLevels* MyLevels::Active() {
    std::optional<MyLevels>& active = ActiveSlot();
    return active ? &*active : nullptr;
}

void MyLevels::Install(std::optional<MyLevels> levels) {
    ActiveSlot() = std::move(levels);
    // Must follow the assignment, so the level builder gets the address of the store now in the
    // slot, or null when there is none.
    OwnLevelSource::Install(Active());
}

}  // namespace _0_Quarrion::Scripts
