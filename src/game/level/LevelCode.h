#pragma once
// LevelCode: a level picture as a short text a player can send, fit for a web address
// ("pixelbricks.html#level=CODE"). The code holds a version byte, the CRC-32 of the level's bytes
// and those bytes packed with zlib: the size, a palette of the picture's colours and one palette
// index a pixel (0 for no brick). Version 2 writes it in digits (DecimalText), which a QR code
// holds in its numeric mode, so that even the noisiest level's address fits a symbol a phone
// scans; version 1 wrote it in base64url letters, and those codes still open. Reading a code
// checks every step and refuses a code that was cut, mistyped, made by a later version or forged,
// with a message saying which.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/render/Picture.h"

namespace _0_Quarrion::Scripts {

// A text that is not a level this game can read; what() says why, for the player to see.
class LevelCodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelCode {
public:
    // The version codes are written in, and the oldest one still read.
    static constexpr int kVersion = 2;
    static constexpr int kFirstVersion = 1;
    // Where a code sits in a shared address: after this in the address's fragment.
    static constexpr const char* kAddressKey = "level=";

    // The code of a 50x50 picture. Every pixel of alpha 0 is no brick, whatever its colour.
    // Throws LevelCodeError when the picture is not 50x50 or has more than 255 colours.
    static std::string Encode(const engine::Picture& picture);
    // The 50x50 picture of a code; surrounding spaces are ignored. Throws LevelCodeError.
    static engine::Picture Decode(std::string_view code);
    // A shared address as a QR code: one pixel a module, dark on white, with the four-module quiet
    // zone a scanner needs around it; the code's digits in the symbol's numeric mode. Throws
    // LevelCodeError when the address is too long for one.
    static engine::Picture QrPicture(const std::string& address);
    // The code out of a shared address ("...pixelbricks.html#level=CODE") or the code itself.
    static std::string_view FromAddress(std::string_view text);
};

}  // namespace _0_Quarrion::Scripts
