// Fuzzes the level-picture loader: any bytes as a level's PNG file are either a 50x50 playable
// picture or a PictureError naming the file, never a crash, a huge allocation or a hang. The
// checksum of every chunk that fits is put right first, so mutated pictures get past the framing
// check to the decoder and the playability check instead of stopping at a wrong checksum.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "game/level/LevelPictures.h"

using _0_Quarrion::Scripts::LevelPictures;

namespace {

uint32_t BigEndian(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | bytes[3];
}

uint32_t Crc32(const uint8_t* bytes, size_t count) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// Rewrites the checksum of each chunk after the signature, as long as the chunks fit the input.
std::vector<uint8_t> WithChecksumsRepaired(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = BigEndian(&bytes[at]);
        if (length > bytes.size() - at - 12) break;
        const uint32_t crc = Crc32(&bytes[at + 4], length + 4);
        for (int i = 0; i < 4; ++i) bytes[at + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
        at += 12 + length;
    }
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t> repaired = WithChecksumsRepaired(data, size);
    const std::string file = fuzz::WriteScratch("level.png", repaired.data(), repaired.size()).string();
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
