/*
 * Turns a level picture into a code and back, and draws an address as a QR picture. Encode lays
 * the picture out as palette and indices, takes a checksum, packs the bytes and writes them as
 * digits. Decode goes the other way and tests at each stage what the next one relies on: the text,
 * the header, the unpacking, the checksum, then the content. Every refusal goes through Refuse, so
 * callers have one exception type to catch for them. The layout in LevelBytes and PictureOf must
 * change together, and with the version, or codes already sent stop opening.
 */
#include "game/level/LevelCode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "game/level/LevelPictures.h"
#include "platform/codec/Base64Url.h"
#include "platform/codec/DecimalText.h"
#include "platform/codec/Deflate.h"
#include "platform/codec/QrCode.h"

namespace _0_Quarrion::Scripts {
namespace {

constexpr int kSide = LevelPictures::kPictureSize;
// An index is one byte and 0 is taken by "no brick", which leaves 1 to 255 for colours.
constexpr size_t kMaxColours = 255;
// Before the packed bytes: the version, then the CRC-32 of version and level bytes, big-endian.
constexpr size_t kHeaderBytes = 5;
// Width, height and the colour count come before the palette.
constexpr size_t kSizeBytes = 3;
// The longest level that can be encoded: with a side of 50 it is 3 + 1020 + 2500 = 3523 bytes.
// Decode hands it to Inflate as the limit.
constexpr size_t kMaxLevelBytes = kSizeBytes + kMaxColours * 4 + size_t{kSide} * kSide;

using Rgba = std::array<uint8_t, 4>;

uint8_t Byte(float channel) {
    // Clamping comes first so that the cast cannot wrap; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

Rgba BytesOf(engine::Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// The version is summed along with the level, so a code whose version byte alone was altered fails
// the check too.
uint32_t Checksum(uint8_t version, std::span<const uint8_t> level) {
    std::vector<uint8_t> bytes{version};
    bytes.insert(bytes.end(), level.begin(), level.end());
    return engine::Crc32(bytes);
}

[[noreturn]] void Refuse(const std::string& why) {
    throw LevelCodeError("level code: " + why);
}

// The level bytes: width, height, the colour count, the colours, then one index a pixel, rows
// from the top as in the picture file.
std::vector<uint8_t> LevelBytes(const engine::Picture& picture) {
    std::map<Rgba, uint8_t> palette;
    std::vector<Rgba> colours;
    std::vector<uint8_t> indices;
    // Picture rows count from the bottom, so walking y downward writes the top row first.
    for (int y = picture.Height() - 1; y >= 0; --y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Rgba c = BytesOf(picture.GetPixel(x, y));
            // Tested after rounding to bytes, so an alpha under about 0.002 is also no brick. Such
            // pixels take no palette place, whatever their colour.
            if (c[3] == 0) {
                indices.push_back(0);
                continue;
            }
            // The index offered is used only when the colour is new. With 255 colours already
            // listed it would wrap to 0, but the check below refuses the picture before that index
            // is stored.
            auto [at, added] = palette.try_emplace(c, static_cast<uint8_t>(colours.size() + 1));
            if (added) {
                if (colours.size() == kMaxColours) {
                    Refuse("the picture has more than " + std::to_string(kMaxColours) +
                           " colours, too many for a code");
                }
                colours.push_back(c);
            }
            indices.push_back(at->second);
        }
    }
    std::vector<uint8_t> bytes{static_cast<uint8_t>(picture.Width()), static_cast<uint8_t>(picture.Height()),
                               static_cast<uint8_t>(colours.size())};
    for (const Rgba& c : colours) bytes.insert(bytes.end(), c.begin(), c.end());
    bytes.insert(bytes.end(), indices.begin(), indices.end());
    return bytes;
}

// The picture of checked level bytes; a code whose checksum holds but whose content does not is
// one made by hand, and is refused the same way.
engine::Picture PictureOf(const std::vector<uint8_t>& bytes) {
    // The three size bytes are read right after this, so their presence is checked first.
    if (bytes.size() < kSizeBytes) Refuse("the level inside is cut short");
    const int width = bytes[0];
    const int height = bytes[1];
    const size_t colours = bytes[2];
    if (width != kSide || height != kSide) {
        Refuse("the level is " + std::to_string(width) + "x" + std::to_string(height) + ", not " +
               std::to_string(kSide) + "x" + std::to_string(kSide));
    }
    const size_t pixelsAt = kSizeBytes + colours * 4;
    // The exact length is asked for, neither less nor more, so the pixel loop below cannot run
    // past the end.
    if (bytes.size() != pixelsAt + size_t{kSide} * kSide) Refuse("the level inside has the wrong length");
    engine::Picture picture(kSide, kSide);
    size_t at = pixelsAt;
    for (int y = kSide - 1; y >= 0; --y) {
        for (int x = 0; x < kSide; ++x, ++at) {
            const size_t index = bytes[at];
            if (index == 0) continue;
            // The length check does not cover this: an index above the palette count would read
            // pixel bytes as a colour.
            if (index > colours) {
                Refuse("pixel (" + std::to_string(x) + ", " + std::to_string(kSide - 1 - y) +
                       ") names colour " + std::to_string(index) + " of " + std::to_string(colours));
            }
            // Indices start at 1, so index 2 reads its four channels from byte 3 + 4 = 7.
            const uint8_t* c = &bytes[kSizeBytes + (index - 1) * 4];
            picture.SetPixel(x, y, engine::Color::FromBytes(c[0], c[1], c[2], c[3]));
        }
    }
    return picture;
}

}  // namespace

std::string LevelCode::Encode(const engine::Picture& picture) {
    if (picture.Width() != kSide || picture.Height() != kSide) {
        Refuse("only a " + std::to_string(kSide) + "x" + std::to_string(kSide) + " picture makes a code");
    }
    const std::vector<uint8_t> level = LevelBytes(picture);
    // Taken over the unpacked bytes, so Decode can compare it only after inflating.
    const uint32_t checksum = Checksum(kVersion, level);
    std::vector<uint8_t> bytes{static_cast<uint8_t>(kVersion), static_cast<uint8_t>(checksum >> 24),
                               static_cast<uint8_t>(checksum >> 16), static_cast<uint8_t>(checksum >> 8),
                               static_cast<uint8_t>(checksum)};
    const std::vector<uint8_t> packed = engine::Deflate(level);
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    return engine::EncodeDecimal(bytes);
}

engine::Picture LevelCode::Decode(std::string_view code) {
    const size_t first = code.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) Refuse("the code is empty");
    // A first non-space was found, so a last one exists too and the length is at least 1.
    code = code.substr(first, code.find_last_not_of(" \t\r\n") - first + 1);
    // Digits alone are a code of this version; a code with letters is base64url, of the first.
    const bool digits = code.find_first_not_of("0123456789") == std::string_view::npos;
    std::optional<std::vector<uint8_t>> bytes;
    if (digits) {
        std::string textError;
        bytes = engine::DecodeDecimal(code, textError);
        if (!bytes) Refuse("not a level code: " + textError);
    } else {
        engine::Base64UrlError textError;
        bytes = engine::DecodeBase64Url(code, textError);
        // The position is counted from 1 for the player, within the trimmed code.
        if (!bytes)
            Refuse("not a level code: at character " + std::to_string(textError.at + 1) + ", " +
                   textError.reason);
    }
    // Exactly five bytes are a header with no level behind it, so they are refused as well.
    if (bytes->size() <= kHeaderBytes) Refuse("the code is cut short");
    const uint8_t version = (*bytes)[0];
    if (version > kVersion || version < kFirstVersion) {
        Refuse("the code is of version " + std::to_string(version) + ", this game reads versions " +
               std::to_string(kFirstVersion) + " to " + std::to_string(kVersion));
    }
    // Both mismatches are caught: version 2 in letters and version 1 in digits.
    if ((version == kVersion) != digits) {
        Refuse("the code is damaged (a version " + std::to_string(version) + " code is not written in " +
               (digits ? "digits" : "letters") + "): was it copied whole?");
    }
    const uint32_t expected = (uint32_t{(*bytes)[1]} << 24) | (uint32_t{(*bytes)[2]} << 16) |
                              (uint32_t{(*bytes)[3]} << 8) | (*bytes)[4];
    const std::span<const uint8_t> packed(bytes->data() + kHeaderBytes, bytes->size() - kHeaderBytes);
    const std::optional<std::vector<uint8_t>> level = engine::Inflate(packed, kMaxLevelBytes);
    if (!level) Refuse("the code is damaged (its level does not unpack): was it copied whole?");
    if (Checksum(version, *level) != expected) {
        Refuse("the code is damaged (its checksum does not match): was it copied whole?");
    }
    return PictureOf(*level);
}

engine::Picture LevelCode::QrPicture(const std::string& address) {
    constexpr int kQuietZone = 4;
    std::string error;
    const std::optional<engine::QrCode> qr = engine::EncodeQr(address, error);
    if (!qr) Refuse(error);
    // The quiet zone lies on both sides: a 21-module symbol gives a picture 29 pixels wide.
    const int side = qr->side + 2 * kQuietZone;
    engine::Picture picture(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int mx = x - kQuietZone;
            const int my = y - kQuietZone;
            // The bounds are tested before Dark is asked, so the quiet zone comes out light
            // without a read outside the symbol.
            const bool dark = mx >= 0 && my >= 0 && mx < qr->side && my < qr->side && qr->Dark(mx, my);
            // Picture rows count from the bottom, the code's from the top.
            picture.SetPixel(x, side - 1 - y, dark ? engine::Color(0, 0, 0, 1) : engine::Color(1, 1, 1, 1));
        }
    }
    return picture;
}

// Without a '#' the text is returned whole, and without the key the whole fragment is. From
// "#a=1&level=123&b=2" it takes "123". The result is a view into the caller's text, which must
// outlive it.
std::string_view LevelCode::FromAddress(std::string_view text) {
    const size_t hash = text.find('#');
    if (hash == std::string_view::npos) return text;
    std::string_view fragment = text.substr(hash + 1);
    const size_t key = fragment.find(kAddressKey);
    if (key == std::string_view::npos) return fragment;
    fragment = fragment.substr(key + std::char_traits<char>::length(kAddressKey));
    // With no '&' the search gives npos, and substr then keeps everything to the end.
    return fragment.substr(0, fragment.find('&'));
}

}  // namespace _0_Quarrion::Scripts
