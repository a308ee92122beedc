#pragma once
// QrCode: a text as a QR code's modules, through libqrencode, for a phone's camera to read off the
// screen. The lowest error correction is used: the code is shown, not printed, so it stays clean,
// and the most text fits at the fewest modules; for the same reason each run of the text goes in
// the densest mode that holds it (digits at 3 1/3 bits each, capitals at 5 1/2, bytes at 8).

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct QrCode {
    int side = 0;            // modules along each side, without the quiet zone
    std::vector<char> dark;  // side * side, rows from the top

    bool Dark(int x, int y) const { return dark[static_cast<size_t>(y) * side + x] != 0; }
};

// The QR code of `text`, or nullopt (with `error` set) when it does not fit in one.
std::optional<QrCode> EncodeQr(const std::string& text, std::string& error);

}  // namespace engine
