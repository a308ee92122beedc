/*
 * Writes bytes as decimal digits and reads them back, each group of up to seven bytes being one
 * big-endian number. Digits are zero-padded to a width fixed by the group's byte count, so no
 * separators are needed and the text length alone gives the size of the last group. Decoding
 * checks the characters first, then the length, then each group's value.
 */
#include "platform/codec/DecimalText.h"

#include <array>

namespace engine {
namespace {

constexpr size_t kGroupBytes = 7;
// The digits a group of n bytes takes: the fewest that hold 256^n - 1.
constexpr std::array<size_t, kGroupBytes + 1> kGroupDigits{0, 3, 5, 8, 10, 13, 15, 17};

}  // namespace

std::string EncodeDecimal(std::span<const uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size() / kGroupBytes * kGroupDigits[kGroupBytes] + kGroupDigits[kGroupBytes]);
    for (size_t at = 0; at < bytes.size(); at += kGroupBytes) {
        const size_t count = std::min(kGroupBytes, bytes.size() - at);
        uint64_t value = 0;
        for (size_t i = 0; i < count; ++i) value = (value << 8) | bytes[at + i];
        std::string digits(kGroupDigits[count], '0');
        // Fills from the right, so small values keep their leading zeros: the single byte 5
        // becomes 005.
        for (size_t i = digits.size(); i-- > 0; value /= 10) digits[i] = static_cast<char>('0' + value % 10);
        text += digits;
    }
    return text;
}

std::optional<std::vector<uint8_t>> DecodeDecimal(std::string_view text, std::string& error) {
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') {
            error = "at character " + std::to_string(at + 1) + ", '" + std::string(1, text[at]) +
                    "' is not a digit";
            return std::nullopt;
        }
    }
    const size_t full = text.size() / kGroupDigits[kGroupBytes];
    const size_t rest = text.size() % kGroupDigits[kGroupBytes];
    // Finds the byte count whose width equals the leftover digits: 20 digits are one full group
    // and 3 over, so 1 more byte. A leftover of 4 matches no width and the search ends at 7.
    size_t restBytes = 0;
    while (restBytes < kGroupBytes && kGroupDigits[restBytes] != rest) ++restBytes;
    if (restBytes == kGroupBytes) {
        error = "a length no encoding produces (" + std::to_string(text.size()) + " digits)";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(full * kGroupBytes + restBytes);
    size_t at = 0;
    // The extra pass reads the short group; with nothing left over it adds no bytes.
    for (size_t group = 0; group <= full; ++group) {
        const size_t count = group < full ? kGroupBytes : restBytes;
        const size_t digits = kGroupDigits[count];
        uint64_t value = 0;
        for (size_t i = 0; i < digits; ++i) value = value * 10 + static_cast<uint64_t>(text[at + i] - '0');
        // Three digits reach 999 but a byte only 255, so 256 leaves a 1 after the shift and is
        // refused.
        if (count > 0 && value >> (8 * count) != 0) {
            error = "the digits at character " + std::to_string(at + 1) + " are too large for " +
                    std::to_string(count) + (count == 1 ? " byte" : " bytes");
            return std::nullopt;
        }
        for (size_t i = count; i-- > 0;) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        at += digits;
    }
    return bytes;
}

}  // namespace engine
