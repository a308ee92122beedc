/*
 * Loads a picture in stages, each cheaper than the next: file size, raw bytes, header, then the
 * decoder. ReadHeader parses just enough of each format to learn its kind and declared dimensions,
 * so an oversized picture is turned down before SDL_image allocates anything for it. What passes
 * is decoded, converted to RGBA bytes and copied into an RgbaImage. Failures found along the way
 * are thrown as ImageImportError with the file's name in front.
 */
#include "platform/image/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <optional>

namespace engine {
namespace {

struct Header {
    const char* kind;  // SDL_image's name for the format
    std::uint64_t width;
    std::uint64_t height;
};

// These four assemble numbers byte by byte, so the result depends on neither the machine's byte
// order nor alignment. Bytes 01 00 read as 256 here and as 1 in Little16.
uint32_t Big16(const unsigned char* p) {
    return (uint32_t{p[0]} << 8) | p[1];
}
uint32_t Big32(const unsigned char* p) {
    return (Big16(p) << 16) | Big16(p + 2);
}
uint32_t Little16(const unsigned char* p) {
    return (uint32_t{p[1]} << 8) | p[0];
}
uint32_t Little32(const unsigned char* p) {
    return (Little16(p + 2) << 16) | Little16(p);
}

// A JPEG's size is in its first start-of-frame segment, after any number of other segments.
std::optional<Header> JpegHeader(const std::string& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t at = 2;
    // Nine bytes reach from the 0xFF marker to the end of the width field, the furthest this loop
    // reads. Starting at 2 skips the start-of-image marker.
    while (at + 9 <= bytes.size()) {
        if (data[at] != 0xFF) return std::nullopt;
        const unsigned char marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // C4, C8 and CC lie inside the start-of-frame range but are not frames, so their bytes
        // must not be read as a size.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) return Header{"JPG", Big16(data + at + 7), Big16(data + at + 5)};
        // The stored length counts its own two bytes but not the marker's two: a segment of length
        // 16 at offset 2 leads to offset 20. Even a length of 0 moves forward, so the loop ends.
        at += 2 + Big16(data + at + 2);
    }
    return std::nullopt;
}

// The kind and declared size of the four formats a player may import; nullopt for anything else.
std::optional<Header> ReadHeader(const std::string& bytes) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size >= 24 && std::memcmp(data, "\x89PNG\r\n\x1a\n", 8) == 0 &&
        std::memcmp(data + 12, "IHDR", 4) == 0) {
        return Header{"PNG", Big32(data + 16), Big32(data + 20)};
    }
    if (size >= 4 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return JpegHeader(bytes);
    if (size >= 10 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0)) {
        return Header{"GIF", Little16(data + 6), Little16(data + 8)};
    }
    if (size >= 26 && data[0] == 'B' && data[1] == 'M') {
        // A 12-byte info header is the old BMP layout with 16-bit dimensions; others are read as
        // having 32-bit ones.
        if (Little32(data + 14) == 12) return Header{"BMP", Little16(data + 18), Little16(data + 20)};
        // The height is negative for pictures stored top row first.
        const auto height = static_cast<int32_t>(Little32(data + 22));
        // The height is widened before it is negated, because the lowest 32-bit value has no
        // positive counterpart in 32 bits.
        return Header{"BMP", Little32(data + 18),
                      static_cast<std::uint64_t>(height < 0 ? -int64_t{height} : height)};
    }
    return std::nullopt;
}

std::string Megabytes(std::uintmax_t bytes) {
    // Adding half a megabyte before the shift rounds to the nearest: 1.5 MB shows as 2 MB, 1.4 MB
    // as 1 MB.
    return std::to_string((bytes + (1u << 19)) >> 20) + " MB";
}

}  // namespace

void CheckPictureFileSize(const std::string& name, std::uintmax_t bytes, const ImageLimits& limits) {
    if (bytes > limits.maxFileBytes) {
        throw ImageImportError(name + ": the file is " + Megabytes(bytes) + ", more than the " +
                               Megabytes(limits.maxFileBytes) + " a picture may be");
    }
}

RgbaImage ReadImageFile(const std::filesystem::path& file, const ImageLimits& limits) {
    const std::string name = file.string();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        throw ImageImportError(name + ": no such picture file");
    const std::uintmax_t fileBytes = std::filesystem::file_size(file, error);
    if (error) throw ImageImportError(name + ": cannot read the file (" + error.message() + ")");
    CheckPictureFileSize(name, fileBytes, limits);
    std::string bytes(static_cast<size_t>(fileBytes), '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened also ends here, with a count of 0. An empty file passes with
    // 0 of 0 bytes and is turned away by ReadHeader.
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()))
        throw ImageImportError(name + ": cannot read the file");

    const std::optional<Header> header = ReadHeader(bytes);
    if (!header) throw ImageImportError(name + ": not a PNG, JPEG, BMP or GIF picture");
    if (header->width == 0 || header->height == 0)
        throw ImageImportError(name + ": the picture has no pixels");
    // Both sides come from fields of at most 32 bits, so their product fits in 64 bits and cannot
    // wrap round to a small number.
    if (header->width * header->height > limits.maxPixels) {
        throw ImageImportError(name + ": the picture is " + std::to_string(header->width) + "x" +
                               std::to_string(header->height) + ", more than the " +
                               std::to_string(limits.maxPixels / 1'000'000) +
                               " megapixels a picture may have");
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands `source` over to be closed, whether or not decoding works. `source` reads
    // straight from `bytes`, which must therefore outlive this call.
    SDL_Surface* decoded = source ? IMG_LoadTyped_RW(source, 1, header->kind) : nullptr;
    if (!decoded)
        throw ImageImportError(name + ": the " + header->kind + " picture cannot be decoded (" +
                               IMG_GetError() + ")");
    // RGBA32 means red, green, blue, alpha in memory order on every platform, which is the order
    // the rest of the image code indexes by.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) throw ImageImportError(name + ": the picture cannot be converted (" + SDL_GetError() + ")");
    RgbaImage image(rgba->w, rgba->h);
    const auto* rows = static_cast<const uint8_t*>(rgba->pixels);
    // Rows are copied one at a time because a surface's pitch may be wider than its pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.At(0, y), rows + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
