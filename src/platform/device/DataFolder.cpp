#include "platform/device/DataFolder.h"

#include <SDL.h>

#include <stdexcept>

namespace engine {

std::filesystem::path PrepareDataFolder(const std::string& requested) {
    std::filesystem::path folder = requested;
    if (folder.empty()) {
        char* pref = SDL_GetPrefPath("Quarrion", "PixelBricks");
        if (!pref) throw std::runtime_error(std::string("no user data folder: ") + SDL_GetError());
        folder = pref;
        SDL_free(pref);
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        throw std::runtime_error("cannot use the data folder " + folder.string() + ": " + error.message());
    }
    return folder;
}

}  // namespace engine
