#pragma once
// StorePage: the app store's page of an app, named by its package identifier (this game's own for
// the rate prompt and the share text, another app's for the cross-promotion adverts). The
// identifier is checked before it becomes part of an address, so authored or downloaded data can
// only ever name a store page, never another address.

#include <memory>
#include <string>

#include "platform/device/DeviceService.h"

namespace engine {

class StorePage : public DeviceService<StorePage> {
public:
    // The web address of the app's store page; empty (with an error line) for an identifier that
    // is not a package identifier.
    virtual std::string WebAddress(const std::string& identifier) const = 0;
    // Opens that page (the store app on a phone, the browser on desktop). False, having opened
    // nothing, for a bad identifier.
    virtual bool Open(const std::string& identifier) = 0;

    // The desktop one builds the Google Play address and opens it through the LinkOpener.
    static std::unique_ptr<StorePage> MakeDesktop();
};

}  // namespace engine
