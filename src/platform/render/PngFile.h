#pragma once
// Reading and writing PNG files through SDL_image, with errors that name the file: the one place
// that decides what "missing", "not a PNG" and "broken PNG" mean for textures, pictures and
// screenshots. The size a file declares is checked before anything is decoded, so a small file
// claiming a huge picture is refused instead of reaching the decoder.

#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

// Sides longer than this are refused unread: no texture or picture of the game comes near it.
constexpr int kMaxPngSide = 4096;

struct PngSize {
    int width = 0;
    int height = 0;
};

// The size in the file's header, without decoding; false with `error` set to "<file>: <reason>"
// when the file is missing, not a regular file or has no PNG header.
bool ReadPngSize(const std::filesystem::path& file, PngSize& size, std::string& error);

// An RGBA32 surface the caller owns (SDL_FreeSurface), or null with `error` set to
// "<file>: <reason>". With an `expected` size (both > 0) a header declaring another size is
// refused before decoding.
SDL_Surface* ReadPng(const std::filesystem::path& file, std::string& error, PngSize expected = {});
// Writes `surface` as PNG, creating missing parent folders; false with `error` set on failure.
bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace engine
