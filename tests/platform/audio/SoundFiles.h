#pragma once
// Tiny sound files made in the test itself, so audio tests need no shipped assets: a silent 16-bit
// mono PCM WAV of a given length, and the first and last pages of an Ogg Vorbis stream (enough
// for the header checks; it carries no audio).

#include <cstdint>
#include <string>

namespace engine::testing {

inline void PutLittleEndian(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

inline std::string WavBytes(double seconds, int sampleRate = 8000) {
    uint32_t dataBytes = static_cast<uint32_t>(seconds * sampleRate) * 2;
    std::string wav = "RIFF";
    PutLittleEndian(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    PutLittleEndian(wav, 16, 4);
    PutLittleEndian(wav, 1, 2);  // PCM
    PutLittleEndian(wav, 1, 2);  // mono
    PutLittleEndian(wav, sampleRate, 4);
    PutLittleEndian(wav, sampleRate * 2, 4);  // byte rate, at offset 28
    PutLittleEndian(wav, 2, 2);               // block align
    PutLittleEndian(wav, 16, 2);              // bits per sample
    wav += "data";
    PutLittleEndian(wav, dataBytes, 4);
    wav.append(dataBytes, '\0');
    return wav;
}

inline std::string OggPageHeader(uint8_t type, uint64_t granule, uint32_t sequence, uint8_t segments) {
    std::string page = "OggS";
    page.push_back('\0');  // version
    page.push_back(static_cast<char>(type));
    PutLittleEndian(page, granule, 8);
    PutLittleEndian(page, 0x5042, 4);  // stream serial
    PutLittleEndian(page, sequence, 4);
    PutLittleEndian(page, 0, 4);  // checksum, not checked by the reader
    page.push_back(static_cast<char>(segments));
    return page;
}

inline std::string OggVorbisBytes(uint64_t samples, uint32_t sampleRate,
                                  const std::string& codec = "vorbis") {
    std::string ogg = OggPageHeader(2, 0, 0, 1);
    ogg.push_back(30);  // one segment: the 30-byte identification packet
    ogg.push_back(1);
    ogg += codec;
    PutLittleEndian(ogg, 0, 4);  // version
    ogg.push_back(1);            // channels
    PutLittleEndian(ogg, sampleRate, 4);
    ogg.append(12, '\0');  // bitrates
    ogg.push_back(static_cast<char>(0xB8));
    ogg.push_back(1);
    ogg += OggPageHeader(4, samples, 1, 0);
    return ogg;
}

}  // namespace engine::testing
