/*
 * Packs, unpacks and checksums byte blocks held whole in memory through zlib, where a failed pack
 * throws but a block that will not unpack just gives nullopt.
 */
#include "platform/codec/Deflate.h"

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace engine {

std::vector<uint8_t> Deflate(std::span<const uint8_t> bytes) {
    // The worst-case size goes in as the room available and comes back from compress2 as the bytes
    // written, hence the resize below.
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<uint8_t> packed(size);
    if (compress2(packed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) !=
        Z_OK) {
        throw std::runtime_error("deflate: zlib could not pack " + std::to_string(bytes.size()) + " bytes");
    }
    packed.resize(size);
    return packed;
}

std::optional<std::vector<uint8_t>> Inflate(std::span<const uint8_t> packed, size_t maxSize) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return std::nullopt;
    // One byte of room past the cap tells a stream that reaches it from one that goes beyond.
    std::vector<uint8_t> bytes(maxSize + 1);
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = bytes.data();
    stream.avail_out = static_cast<uInt>(bytes.size());
    const int result = inflate(&stream, Z_FINISH);
    const size_t produced = stream.total_out;
    // Z_STREAM_END alone is not enough: input left over means bytes after the stream, and with a
    // cap of 10 an 11-byte result fits the buffer yet is refused.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0 && produced <= maxSize;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    bytes.resize(produced);
    return bytes;
}

uint32_t Crc32(std::span<const uint8_t> bytes) {
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

}  // namespace engine
