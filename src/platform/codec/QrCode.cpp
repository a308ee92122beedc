#include "platform/codec/QrCode.h"

#include <qrencode.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::optional<QrCode> EncodeQr(const std::string& text, std::string& error) {
    // libqrencode splits the text into the densest modes its parts allow (runs of digits numeric,
    // of capitals alphanumeric, the rest bytes), keeping the letters' case.
    QRcode* made = QRcode_encodeString(text.c_str(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
    if (!made) {
        error = errno == ERANGE
                    ? "the text is too long for a QR code (" + std::to_string(text.size()) + " characters)"
                    : std::string("no QR code could be made: ") + std::strerror(errno);
        return std::nullopt;
    }
    QrCode code;
    code.side = made->width;
    code.dark.resize(static_cast<size_t>(made->width) * made->width);
    // Bit 0 of each byte is the module's colour; the other bits say what part of the symbol it is.
    for (size_t i = 0; i < code.dark.size(); ++i) code.dark[i] = made->data[i] & 1;
    QRcode_free(made);
    return code;
}

}  // namespace engine
