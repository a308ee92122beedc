/*
 * Chooses a reader by the file's opening bytes and computes the length from header fields alone.
 * For WAV it walks the chunks and divides the data size by the byte rate; for Ogg it divides the
 * last page's sample count by the sample rate. On failure `error` is set and `seconds` keeps its
 * old value.
 */
#include "platform/audio/SoundFileInfo.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {

// Works from the highest byte down, so 44 AC 00 00 in hex reads as 0xAC44, or 44100. It checks no
// bounds: callers first make sure that at + count lies within bytes.
uint64_t LittleEndian(std::string_view bytes, size_t at, int count) {
    uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

bool ReadWav(std::string_view bytes, double& seconds, std::string& error) {
    uint64_t byteRate = 0;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        std::string_view id = bytes.substr(at, 4);
        uint64_t size = LittleEndian(bytes, at + 4, 4);
        size_t body = at + 8;
        if (id == "fmt ") {
            // Leaving the loop here leads to the error at the end of the function.
            if (size < 16 || body + 16 > bytes.size()) break;
            byteRate = LittleEndian(bytes, body + 8, 4);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "WAV data comes before its format chunk";
                return false;
            }
            if (byteRate == 0) {
                error = "WAV format chunk has a byte rate of 0";
                return false;
            }
            // The loop condition keeps body within the file, so the subtraction cannot wrap. A
            // chunk that claims 1000 bytes with 400 left counts as 400.
            uint64_t present = std::min<uint64_t>(size, bytes.size() - body);
            seconds = static_cast<double>(present) / static_cast<double>(byteRate);
            return true;
        }
        // A chunk of size 5 takes 8 + 5 + 1 = 14 bytes.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    error = haveFormat ? "WAV file has no data chunk" : "WAV file has no complete format chunk";
    return false;
}

bool ReadOggVorbis(std::string_view bytes, double& seconds, std::string& error) {
    // The first page carries the identification packet: 0x01 "vorbis", version, channels, rate.
    if (bytes.size() < 27) {
        error = "Ogg file ends inside its first page";
        return false;
    }
    // Byte 26 counts the segments, and a table with one byte for each follows the 27-byte header.
    // With one segment the packet starts at 28 and its rate at 40.
    size_t packet = 27 + static_cast<uint8_t>(bytes[26]);
    if (bytes.size() < packet + 16 || bytes.substr(packet, 7) != "\x01vorbis") {
        error = "Ogg file does not start with a Vorbis stream";
        return false;
    }
    uint64_t rate = LittleEndian(bytes, packet + 12, 4);
    if (rate == 0) {
        error = "Vorbis stream has a sample rate of 0";
        return false;
    }
    // The last page's granule position is the number of samples in the stream.
    size_t last = bytes.rfind("OggS");
    // rfind cannot come back empty, since the caller has already matched "OggS" at the start.
    if (last + 14 > bytes.size()) {
        error = "Ogg file ends inside its last page";
        return false;
    }
    seconds = static_cast<double>(LittleEndian(bytes, last + 6, 8)) / static_cast<double>(rate);
    return true;
}

}  // namespace

bool ReadSoundFileInfo(std::string_view bytes, double& seconds, std::string& error) {
    // The length test comes first because substr(8, 4) throws when fewer than 8 bytes exist.
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") {
        return ReadWav(bytes, seconds, error);
    }
    if (bytes.substr(0, 4) == "OggS") return ReadOggVorbis(bytes, seconds, error);
    error = bytes.empty() ? "the file is empty" : "neither a WAV nor an Ogg Vorbis file";
    return false;
}

}  // namespace engine
