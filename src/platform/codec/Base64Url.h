#pragma once
// Base64url: bytes as text that fits in a web address unescaped (A-Z a-z 0-9 - _), without the
// '=' padding, which an address would have to escape.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string EncodeBase64Url(std::span<const uint8_t> bytes);

struct Base64UrlError {
    size_t at = 0;  // the offending character's offset in the text
    std::string reason;
};

// The bytes, or nullopt with `error` naming the first character that is not base64url, or a
// length no encoding produces.
std::optional<std::vector<uint8_t>> DecodeBase64Url(std::string_view text, Base64UrlError& error);

}  // namespace engine
