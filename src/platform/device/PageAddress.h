#pragma once
// PageAddress: where the browser build's page was opened from, so that an address the game gives
// away (a shared level's) is one a phone can open, not only a file name.

#include <string>

namespace engine {

// The page's own address without its query or fragment ("https://example.org/games/pixelbricks.html");
// empty outside a browser.
std::string PageAddress();

}  // namespace engine
