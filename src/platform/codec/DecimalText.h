#pragma once
// DecimalText: bytes as a text of digits only. A QR code holds digits in its numeric mode at 3 1/3
// bits each, so bytes written this way take about 8 bits each in the symbol, where base64url text
// (stored byte by byte) takes 10 2/3: the same data fits a smaller, easier to scan symbol. Every 7
// bytes are one number of 17 digits (2^56 < 10^17); a last group of 1 to 6 bytes takes the fewest
// digits that hold it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string EncodeDecimal(std::span<const uint8_t> bytes);

// The bytes, or nullopt with `error` saying why: a character that is not a digit (with its
// place), a length no encoding produces, or a group of digits too large for its bytes.
std::optional<std::vector<uint8_t>> DecodeDecimal(std::string_view text, std::string& error);

}  // namespace engine
