#pragma once
// LinkOpener: opens a web or store address outside the game (the browser on desktop, the store
// app or browser on a phone). The game hands it whole addresses; nothing is reported back.

#include <memory>
#include <string>

#include "platform/device/DeviceService.h"

namespace engine {

class LinkOpener : public DeviceService<LinkOpener> {
public:
    // Asks the system to open `url`; returns at once. A failure is logged, never thrown.
    virtual void OpenURL(const std::string& url) = 0;

    // The desktop opener: the system's default browser through SDL, with one log line per link.
    static std::unique_ptr<LinkOpener> MakeDesktop();
};

}  // namespace engine
