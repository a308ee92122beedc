/*
 * Asks the page's script for its origin and path and copies them into a string.
 */
#include "platform/device/PageAddress.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

std::string PageAddress() {
#ifdef __EMSCRIPTEN__
    // The extra byte holds the terminator stringToUTF8 writes; the resize drops it.
    const int bytes = EM_ASM_INT({ return lengthBytesUTF8(location.origin + location.pathname) + 1; });
    std::string address(static_cast<size_t>(bytes), '\0');
    EM_ASM({ stringToUTF8(location.origin + location.pathname, $0, $1); }, address.data(), bytes);
    address.resize(static_cast<size_t>(bytes - 1));
    return address;
#else
    return {};
#endif
}

}  // namespace engine
