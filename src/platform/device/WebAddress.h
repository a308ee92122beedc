#pragma once
// WebAddress: an authored address of a web or store page (the publisher's pages, remote lists).
// In scene files it is a text that must start with "https://" or "http://", so a typo fails the
// load naming the file and field instead of a button that silently opens nothing.

#include <string>

#include "platform/core/FieldCodec.h"

namespace engine {

struct WebAddress {
    std::string url;  // empty: none authored

    bool Empty() const { return url.empty(); }
};

// True for a text that can be handed to the browser as it is.
bool IsWebAddress(const std::string& text);

template <>
struct FieldCodec<WebAddress> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, WebAddress& out);
};

}  // namespace engine
