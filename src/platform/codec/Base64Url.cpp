/*
 * Turns bytes into unpadded base64url text and back. Both directions shift their input into the
 * low end of a 32-bit accumulator and take whole units off the top, counting the bits still
 * waiting. Bits already taken stay in place, since masking hides them and later shifts drop them.
 */
#include "platform/codec/Base64Url.h"

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

}  // namespace

std::string EncodeBase64Url(std::span<const uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() * 4 + 2) / 3);
    uint32_t bits = 0;
    int held = 0;
    for (uint8_t byte : bytes) {
        bits = (bits << 8) | byte;
        held += 8;
        while (held >= 6) {
            held -= 6;
            text += kAlphabet[(bits >> held) & 63];
        }
    }
    // One or two spare bytes leave 2 or 4 bits, filled up with zeros on the right: the single byte
    // 0xFF gives '_' (63) and then 'w' (48).
    if (held > 0) text += kAlphabet[(bits << (6 - held)) & 63];
    return text;
}

std::optional<std::vector<uint8_t>> DecodeBase64Url(std::string_view text, Base64UrlError& error) {
    // Groups of four characters carry three bytes; a last group of one character carries none.
    if (text.size() % 4 == 1) {
        // The length is judged before the characters, so a text of five fails here even if it also
        // holds a bad character.
        error = {text.size() - 1,
                 "a length no encoding produces (" + std::to_string(text.size()) + " characters)"};
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int held = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int value = ValueOf(text[i]);
        if (value < 0) {
            error = {i, "'" + std::string(1, text[i]) + "' is not a base64url character"};
            return std::nullopt;
        }
        bits = (bits << 6) | static_cast<uint32_t>(value);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<uint8_t>((bits >> held) & 0xff));
        }
    }
    return bytes;
}

}  // namespace engine
