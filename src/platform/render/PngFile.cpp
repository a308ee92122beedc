#include "platform/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/codec/Deflate.h"
#include "platform/core/RegularFile.h"

namespace engine {
namespace {

// The signature, then the IHDR chunk, which a PNG must start with: its length (13), its type, and
// the width and height as big-endian 32-bit numbers.
constexpr size_t kHeaderBytes = 24;

// Each byte is widened to unsigned 32 bits before its shift, so a top byte of 0x80 or more does
// not run into a sign bit. Bytes 0, 0, 1, 2 give 258.
uint32_t BigEndian(const unsigned char* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

// PNG files the game reads are small; a bigger one is refused rather than read into memory.
constexpr std::uintmax_t kMaxPngBytes = 64u << 20;

// The decoder trusts a file's chunk framing: a chunk that claims more bytes than the file holds
// can make it read past the end for ever. So every chunk must fit, carry a correct checksum and
// the image data must be followed by the end chunk, before the decoder sees a byte.
std::string WhyChunksAreBroken(const std::string& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t at = 8;
    bool sawData = false;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = BigEndian(data + at);
        if (length > bytes.size() - at - 12) return "a chunk runs past the end of the file";
        const unsigned char* type = data + at + 4;
        if (Crc32({type, length + 4}) != BigEndian(type + 4 + length)) return "a chunk's checksum is wrong";
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (name == "IDAT") sawData = true;
        if (name == "IEND") return sawData ? "" : "no image data";
        at += 12 + length;
    }
    return "the file ends before its end chunk";
}

// A file that is there but cannot be opened says why (a permission, most often), not "not a PNG".
bool Open(const std::filesystem::path& file, std::ifstream& in, std::string& error) {
    errno = 0;
    in.open(file, std::ios::binary);
    if (in) return true;
    error = file.string() + ": cannot open the file" +
            (errno ? std::string(" (") + std::strerror(errno) + ")" : "");
    return false;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxPngBytes) {
        error = file.string() + ": broken PNG (" + (ec ? ec.message() : "the file is too large") + ")";
        return false;
    }
    std::ifstream in;
    if (!Open(file, in, error)) return false;
    bytes.assign(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (in.gcount() == static_cast<std::streamsize>(size)) return true;
    error = file.string() + ": cannot read the file";
    return false;
}

std::string SizeText(PngSize size) {
    return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace

bool ReadPngSize(const std::filesystem::path& file, PngSize& size, std::string& error) {
    if (std::string why = WhyNotARegularFile(file); !why.empty()) {
        error = file.string() + ": " + why;
        return false;
    }
    static constexpr std::array<unsigned char, 16> kStart = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n',
                                                             0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    std::ifstream in;
    if (!Open(file, in, error)) return false;
    std::array<unsigned char, kHeaderBytes> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    if (in.gcount() < 8 || !std::equal(kStart.begin(), kStart.begin() + 8, head.begin())) {
        error = file.string() + ": not a PNG image";
        return false;
    }
    if (in.gcount() != static_cast<std::streamsize>(head.size()) ||
        !std::equal(kStart.begin(), kStart.end(), head.begin())) {
        error = file.string() + ": broken PNG (no image header)";
        return false;
    }
    const uint32_t width = BigEndian(&head[16]);
    const uint32_t height = BigEndian(&head[20]);
    if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) {
        error = file.string() + ": broken PNG (declares " + std::to_string(width) + "x" +
                std::to_string(height) + " pixels)";
        return false;
    }
    size = {static_cast<int>(width), static_cast<int>(height)};
    return true;
}

SDL_Surface* ReadPng(const std::filesystem::path& file, std::string& error, PngSize expected) {
    PngSize declared;
    if (!ReadPngSize(file, declared, error)) return nullptr;
    if (expected.width > 0 && expected.height > 0 &&
        (declared.width != expected.width || declared.height != expected.height)) {
        error =
            file.string() + ": picture is " + SizeText(declared) + " pixels, expected " + SizeText(expected);
        return nullptr;
    }
    // Comes after the expected-size test, so a 5000x10 file where 64x64 was expected is reported
    // as a mismatch, not as too large.
    if (declared.width > kMaxPngSide || declared.height > kMaxPngSide) {
        error = file.string() + ": broken PNG (declares " + SizeText(declared) + " pixels; at most " +
                std::to_string(kMaxPngSide) + " a side is read)";
        return nullptr;
    }
    std::string bytes;
    if (!ReadWholeFile(file, bytes, error)) return nullptr;
    if (std::string why = WhyChunksAreBroken(bytes); !why.empty()) {
        error = file.string() + ": broken PNG (" + why + ")";
        return nullptr;
    }
    // SDL reads from this memory without copying it, so `bytes` must live until decoding is done.
    // The size limit in ReadWholeFile makes the cast to int fit.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 has SDL_image close `rw` whether or not decoding succeeds, so it is not closed here.
    SDL_Surface* loaded = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!loaded) {
        error = file.string() + ": broken PNG (" + IMG_GetError() + ")";
        return nullptr;
    }
    // The header was read apart from the decoder; the picture must be what it promised.
    if (loaded->w != declared.width || loaded->h != declared.height) {
        error = file.string() + ": broken PNG (decoded " + std::to_string(loaded->w) + "x" +
                std::to_string(loaded->h) + ", header says " + SizeText(declared) + ")";
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    // The conversion makes a new surface, so the decoded one is freed next in either case.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) error = file.string() + ": cannot convert to RGBA (" + SDL_GetError() + ")";
    return rgba;
}

bool WritePng(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The error code is not examined: if the folder could not be made, the save below fails and
    // reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(surface, file.string().c_str()) != 0) {
        error = file.string() + ": cannot write PNG (" + IMG_GetError() + ")";
        return false;
    }
    return true;
}

}  // namespace engine
