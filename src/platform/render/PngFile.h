#pragma once
// Reading and writing PNG files through SDL_image, with errors that name the file: the one place
// that decides what "missing", "not a PNG" and "broken PNG" mean for textures, pictures and
// screenshots.

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

// An RGBA32 surface the caller owns (SDL_FreeSurface), or null with `error` set to
// "<file>: <reason>".
SDL_Surface* ReadPng(const std::filesystem::path& file, std::string& error);
// Writes `surface` as PNG, creating missing parent folders; false with `error` set on failure.
bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace engine
