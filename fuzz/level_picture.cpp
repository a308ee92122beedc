// Fuzzes the level-picture loader: any bytes as a level's PNG file are either a 50x50 playable
// picture or a PictureError naming the file, never a crash, a huge allocation or a hang.

#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "game/level/LevelPictures.h"

using _0_Quarrion::Scripts::LevelPictures;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = fuzz::WriteScratch("level.png", data, size).string();
    try {
        engine::Picture picture = LevelPictures::Load(file);
        const engine::Color magenta{1, 0, 1, 1};
        LevelPictures::CheckPlayable(picture, magenta, true, file);
        LevelPictures::CheckPlayable(picture, magenta, false, file);
        LevelPictures::Doubled(picture);
    } catch (const engine::PictureError&) {
    }
    return 0;
}
