#pragma once
// Deflate: zlib compression of small byte blocks, with a cap on what unpacking may produce so a
// forged block cannot make it claim unbounded memory, and the CRC-32 that zlib computes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// The bytes packed with zlib at its best compression.
std::vector<uint8_t> Deflate(std::span<const uint8_t> bytes);
// The unpacked bytes, or nullopt when `packed` is no complete zlib stream, has bytes after its
// end, or would unpack to more than `maxSize` bytes.
std::optional<std::vector<uint8_t>> Inflate(std::span<const uint8_t> packed, size_t maxSize);
// The CRC-32 of `bytes` (the checksum of PNG and zip).
uint32_t Crc32(std::span<const uint8_t> bytes);

}  // namespace engine
