#pragma once
// The files the whole-run tests drop on the game's window: a photo-like picture (a red card on a
// white backdrop, for the import to crop) and a file that is no picture at all.

#include <filesystem>
#include <fstream>

#include "platform/render/Picture.h"

namespace test {

// Writes FOLDER/card.png and FOLDER/notes.gif.
inline void WriteDroppedPictures(const std::filesystem::path& folder, engine::Color card) {
    engine::Picture photo(60, 40);
    for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 40; ++y)
            photo.SetPixel(x, y, x > 20 && x < 40 && y > 10 && y < 30 ? card : engine::Color(1, 1, 1, 1));
    photo.Save(folder / "card.png");
    std::ofstream(folder / "notes.gif") << "not a picture";
}

}  // namespace test
