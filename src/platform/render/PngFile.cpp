#include "platform/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <fstream>
#include <system_error>

namespace engine {
namespace {

bool HasPngSignature(const std::filesystem::path& file) {
    static constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 8> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    return in.gcount() == static_cast<std::streamsize>(head.size()) && head == kSignature;
}

}  // namespace

SDL_Surface* ReadPng(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": no such file";
        return nullptr;
    }
    if (!HasPngSignature(file)) {
        error = file.string() + ": not a PNG image";
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!loaded) {
        error = file.string() + ": broken PNG (" + IMG_GetError() + ")";
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) error = file.string() + ": cannot convert to RGBA (" + SDL_GetError() + ")";
    return rgba;
}

bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(surface, file.string().c_str()) != 0) {
        error = file.string() + ": cannot write PNG (" + IMG_GetError() + ")";
        return false;
    }
    return true;
}

}  // namespace engine
