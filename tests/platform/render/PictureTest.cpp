#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/log/ScopedLogCapture.h"
#include "platform/render/PngFile.h"
#include "platform/render/RenderSupport.h"
#include "platform/render/Texture.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

class PictureTest : public ::testing::Test {
protected:
    // A PNG of width x height whose top-left pixel (as image editors show it) is red, the rest
    // transparent.
    std::filesystem::path WritePng(const std::string& name, int width, int height) {
        // RGBA32 means the bytes lie in memory as R, G, B, A on any byte order, which is why bytes
        // 0 and 3 below are the red and alpha of the first pixel.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        // Clears by pitch, not width * 4, because a surface's rows may be padded.
        SDL_memset(surface->pixels, 0, static_cast<size_t>(surface->pitch) * height);
        auto* first = static_cast<uint8_t*>(surface->pixels);
        first[0] = 255;
        first[3] = 255;
        std::string error;
        const auto file = folder_ / name;
        EXPECT_TRUE(engine::WritePng(surface, file, error)) << error;
        SDL_FreeSurface(surface);
        return file;
    }
    // Returns the message of a failed load, or "no error". Leaving width and height at 0 accepts
    // any size; other values demand an exact match. An exception of another type is not caught and
    // fails the test.
    std::string ErrorOf(const std::filesystem::path& file, int width = 0, int height = 0) {
        try {
            Picture::Load(file, width, height);
        } catch (const PictureError& e) {
            return e.what();
        }
        return "no error";
    }
    testing::TempFolder folder_;
};

TEST_F(PictureTest, OriginIsTheBottomLeftPixel) {
    Picture picture = Picture::Load(WritePng("p.png", 2, 3));
    EXPECT_EQ(picture.Width(), 2);
    EXPECT_EQ(picture.Height(), 3);
    EXPECT_EQ(picture.GetPixel(0, 2), (Color{1, 0, 0, 1}));  // the file's first row is the top
    EXPECT_EQ(picture.GetPixel(0, 0), (Color{0, 0, 0, 0}));
    EXPECT_EQ(picture.GetPixel(1, 2), (Color{0, 0, 0, 0}));
}

TEST_F(PictureTest, PixelsWrittenReadBackAsBytes) {
    Picture picture(4, 4);
    picture.SetPixel(3, 1, Color::FromBytes(10, 200, 30, 128));
    EXPECT_EQ(picture.GetPixel(3, 1), Color::FromBytes(10, 200, 30, 128));
    // The stored bytes are 255 for 2, 0 for -1, and 128 for 0.5, since 127.5 rounds up.
    picture.SetPixel(0, 0, {2, -1, 0.5f, 1});  // out-of-range channels clamp
    EXPECT_EQ(picture.GetPixel(0, 0), Color::FromBytes(255, 0, 128, 255));
    // Coordinates, unlike channels, are not clamped: in a 4x4 picture 4 is already one too far.
    EXPECT_THROW(picture.GetPixel(4, 0), std::out_of_range);
    EXPECT_THROW(picture.SetPixel(0, -1, {}), std::out_of_range);
}

TEST_F(PictureTest, ToTextureKeepsTheImageUpright) {
    Picture picture(1, 2);
    picture.SetPixel(0, 1, {0, 0, 1, 1});  // top
    auto texture = picture.ToTexture("pic");
    const auto* top = static_cast<const uint8_t*>(texture->Pixels()->pixels);
    EXPECT_EQ(top[2], 255);  // first row in memory is the top row, blue
    // One pitch further is the second row in memory, the picture's untouched row 0, so its blue
    // byte is still 0.
    EXPECT_EQ(top[texture->Pixels()->pitch + 2], 0);
}

TEST_F(PictureTest, ErrorsNameTheFileAndTheReason) {
    EXPECT_THAT(ErrorOf(folder_ / "missing.png"), HasSubstr("missing.png: no such file"));

    testing::WriteBytes(folder_ / "text.png", "this is not an image");
    EXPECT_THAT(ErrorOf(folder_ / "text.png"), HasSubstr("text.png: not a PNG image"));

    // The eight bytes are a valid PNG signature, so this file gets past the "not a PNG" answer and
    // fails on what follows.
    testing::WriteBytes(folder_ / "cut.png", std::string("\x89PNG\r\n\x1a\n", 8) + "truncated");
    EXPECT_THAT(ErrorOf(folder_ / "cut.png"), HasSubstr("cut.png: broken PNG"));

    const auto level = WritePng("level.png", 50, 49);
    EXPECT_THAT(ErrorOf(level, 50, 50), HasSubstr("level.png: picture is 50x49 pixels, expected 50x50"));
    EXPECT_EQ(ErrorOf(level, 50, 49), "no error");
}

// A picture the player may not read says so, not "not a PNG". The tests run as root, who may read
// anything: the look is taken by a child process that gives up root first.
TEST_F(PictureTest, APictureThatCannotBeOpenedSaysWhy) {
    const auto file = WritePng("locked.png", 2, 2);
    ASSERT_EQ(chmod(file.c_str(), 0), 0);
    ASSERT_EQ(chmod(folder_.Path().c_str(), 0755), 0);
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        if (geteuid() == 0 && (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0)) {
            _exit(3);
        }
        const std::string error = ErrorOf(file);
        const ssize_t written = write(pipeEnds[1], error.data(), error.size());
        _exit(written == static_cast<ssize_t>(error.size()) ? 0 : 4);
    }
    close(pipeEnds[1]);
    std::string error;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) error.append(buffer, got);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_THAT(error, HasSubstr("locked.png: cannot open the file (Permission denied)"));
}

// A small file whose header claims a vast picture: refused from the header, before the decoder
// would allocate for it (or, past a size, write outside what it allocated).
TEST_F(PictureTest, AHeaderDeclaringAHugePictureIsRefusedBeforeDecoding) {
    std::string bytes = testing::ReadBytes(WritePng("p.png", 50, 50));
    const std::string huge = {'\x00', '\x01', '\x86', '\xA0',
                              '\x00', '\x01', '\x86', '\xA0'};  // 100000 x 100000
    // Width and height sit at bytes 16 to 23, after the 8-byte signature and the header chunk's
    // 4-byte length and 4-byte type, as big-endian numbers: 0x000186A0 is 100000. The header's
    // checksum is left stale, yet the size is what gets reported.
    bytes.replace(16, 8, huge);
    testing::WriteBytes(folder_ / "huge.png", bytes);
    EXPECT_THAT(ErrorOf(folder_ / "huge.png"),
                HasSubstr("huge.png: broken PNG (declares 100000x100000 pixels"));
    // With an expected size given, the mismatch is reported in place of the limit on huge
    // pictures.
    EXPECT_THAT(ErrorOf(folder_ / "huge.png", 50, 50),
                HasSubstr("huge.png: picture is 100000x100000 pixels, expected 50x50"));
}

// Found by fuzzing: an image-data chunk claiming more bytes than the file holds kept the decoder
// reading past the end for ever. The framing is checked first.
TEST_F(PictureTest, ChunksThatDoNotFitOrFailTheirChecksumAreRefusedBeforeDecoding) {
    const std::string good = testing::ReadBytes(WritePng("p.png", 50, 50));
    std::string overlong = good;
    // The signature takes 8 bytes and the header chunk 4 + 4 + 13 + 4 = 25, so the next chunk's
    // length starts at byte 33. The new value, 0xB100FC00, is nearly 3 billion and has its top bit
    // set, so it would turn negative as a signed 32-bit number. The explicit count of 4 keeps the
    // zero bytes in the string.
    overlong.replace(33, 4, std::string("\xB1\x00\xFC\x00", 4));  // the first chunk after the header
    testing::WriteBytes(folder_ / "overlong.png", overlong);
    EXPECT_THAT(ErrorOf(folder_ / "overlong.png"),
                HasSubstr("overlong.png: broken PNG (a chunk runs past the end"));
    std::string flipped = good;
    // Byte 45 lies beyond this chunk's length (33 to 36) and type (37 to 40), so the chunks still
    // fit the file and the checksum is what gives the change away.
    flipped[45] = static_cast<char>(flipped[45] ^ 0x40);
    testing::WriteBytes(folder_ / "flipped.png", flipped);
    EXPECT_THAT(ErrorOf(folder_ / "flipped.png"),
                HasSubstr("flipped.png: broken PNG (a chunk's checksum is wrong"));
    EXPECT_EQ(ErrorOf(folder_ / "p.png"), "no error");
}

TEST_F(PictureTest, APipeOrFolderNamedLikeAPictureIsRefusedWithoutWaiting) {
    // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the test;
    // the kind of file has to be found out without one.
    ASSERT_EQ(mkfifo((folder_ / "pipe.png").c_str(), 0600), 0);
    std::filesystem::create_directory(folder_ / "folder.png");
    EXPECT_THAT(ErrorOf(folder_ / "pipe.png"), HasSubstr("pipe.png: not a regular file (a pipe)"));
    EXPECT_THAT(ErrorOf(folder_ / "folder.png"), HasSubstr("folder.png: not a regular file (a folder)"));
}

TEST_F(PictureTest, AMissingTextureLogsOnceAndShowsThePlaceholder) {
    // Must exist before the load, or the error would be logged without being captured.
    ScopedLogCapture log;
    auto texture = Texture::LoadFile(folder_ / "gone.png");
    EXPECT_TRUE(texture->IsPlaceholder());
    EXPECT_EQ(log.Sink().Texts(LogLevel::Error).size(), 1u);
    EXPECT_THAT(log.Sink().Texts(LogLevel::Error)[0], HasSubstr("gone.png: no such file"));
}

TEST_F(PictureTest, AssetTexturesAreLoadedOnceAndShared) {
    // Asset names are looked up under this root, so it has to point at the temporary folder before
    // the first LoadAsset.
    testing::ScopedAssetRoot assets(folder_.Path());
    WritePng("a.png", 3, 3);
    auto first = Texture::LoadAsset("a.png");
    auto second = Texture::LoadAsset("a.png");
    // Compares the pointers, not the pixels: the second load must hand back the very same texture.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->Width(), 3);
    EXPECT_FALSE(first->IsPlaceholder());
}

}  // namespace
}  // namespace engine
