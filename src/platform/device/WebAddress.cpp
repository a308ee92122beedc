#include "platform/device/WebAddress.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool IsWebAddress(const std::string& text) {
    for (const std::string scheme : {"https://", "http://"}) {
        if (text.size() > scheme.size() && text.compare(0, scheme.size(), scheme) == 0) {
            return std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
        }
    }
    return false;
}

// The value is left out of the message on purpose: the log may be shared, the address is private.
void FieldCodec<WebAddress>::Read(const nlohmann::json& value, LoadContext& ctx, WebAddress& out) {
    if (!value.is_string()) ctx.Fail("expected a web address text");
    std::string text = value.get<std::string>();
    if (!IsWebAddress(text))
        ctx.Fail("expected a web address starting with https:// or http://, without spaces");
    out.url = std::move(text);
}

}  // namespace engine
