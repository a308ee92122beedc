/*
 * Checks the reader that takes a sound's length from the raw bytes of a WAV or Ogg Vorbis file.
 * Good and broken inputs are made in memory, partly by cutting or patching a valid WAV at fixed
 * offsets, so they depend on the exact layout WavBytes writes. One table pairs bytes with a
 * length, the other with the exact error text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/SoundFileInfo.h"
#include "platform/audio/SoundFiles.h"

namespace engine {
namespace {

using testing::OggVorbisBytes;
using testing::WavBytes;

// Bytes 28 to 31 hold the byte rate, the divisor for the length, so zero must be refused.
std::string WithByteRateZero(std::string wav) {
    wav.replace(28, 4, std::string(4, '\0'));
    return wav;
}

// The chunk goes in after the 12-byte RIFF header. Its size says 3 but it fills 4 bytes, so a
// reader that skips only 3 would find the next chunk one byte off.
std::string WithListChunkFirst(const std::string& wav) {
    std::string list = "LIST";
    testing::PutLittleEndian(list, 3, 4);
    list += "abc";
    list.push_back('\0');  // odd chunk sizes are padded
    return wav.substr(0, 12) + list + wav.substr(12);
}

struct Readable {
    const char* what;
    std::string bytes;
    double seconds;
};

TEST(SoundFileInfo, ReadsTheLengthOfGoodFiles) {
    // The cut WAV announces 16000 data bytes but holds 8000, which at 16000 bytes a second is 0.5
    // s. The Ogg length is the last page's sample position over the rate: 66150 / 44100 = 1.5 s.
    const std::vector<Readable> cases = {
        {"a half-second WAV", WavBytes(0.5), 0.5},
        {"a WAV at 44.1 kHz", WavBytes(0.25, 44100), 0.25},
        {"a WAV with a chunk before its format", WithListChunkFirst(WavBytes(1.0)), 1.0},
        {"a WAV cut short: counts what is there", WavBytes(1.0).substr(0, 44 + 8000), 0.5},
        {"an Ogg Vorbis stream", OggVorbisBytes(66150, 44100), 1.5},
    };
    for (const Readable& c : cases) {
        // Starts at -1 so that a reader which reports success without setting the length fails the
        // check.
        double seconds = -1;
        std::string error;
        EXPECT_TRUE(ReadSoundFileInfo(c.bytes, seconds, error)) << c.what << ": " << error;
        EXPECT_NEAR(seconds, c.seconds, 1e-9) << c.what;
    }
}

struct Broken {
    const char* what;
    std::string bytes;
    std::string error;
};

TEST(SoundFileInfo, NamesWhatIsWrongWithBrokenFiles) {
    std::string wav = WavBytes(0.1);
    // The header takes 12 bytes and the format chunk 24, so the data chunk begins at 36.
    std::string noData = wav.substr(0, 36);
    std::string dataFirst = wav.substr(0, 12) + wav.substr(36);  // format chunk removed
    // Cutting the WAV at 30 leaves 10 of the format chunk's 16 bytes. Cutting the Ogg at 20 ends
    // inside its 27-byte page header. "opusxx" is as long as "vorbis", so nothing but the codec
    // name differs.
    const std::vector<Broken> cases = {
        {"empty", "", "the file is empty"},
        {"text", "hello, I am not a sound", "neither a WAV nor an Ogg Vorbis file"},
        {"WAV without data", noData, "WAV file has no data chunk"},
        {"WAV with a short format chunk", wav.substr(0, 30), "WAV file has no complete format chunk"},
        {"WAV data before format", dataFirst, "WAV data comes before its format chunk"},
        {"WAV with byte rate 0", WithByteRateZero(wav), "WAV format chunk has a byte rate of 0"},
        {"Ogg of another codec", OggVorbisBytes(100, 48000, "opusxx"),
         "Ogg file does not start with a Vorbis stream"},
        {"Ogg with rate 0", OggVorbisBytes(100, 0), "Vorbis stream has a sample rate of 0"},
        {"Ogg cut in its first page", OggVorbisBytes(100, 8000).substr(0, 20),
         "Ogg file ends inside its first page"},
    };
    for (const Broken& c : cases) {
        double seconds = -1;
        std::string error;
        EXPECT_FALSE(ReadSoundFileInfo(c.bytes, seconds, error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

}  // namespace
}  // namespace engine
