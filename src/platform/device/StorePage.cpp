/*
 * Builds an app's Google Play address from its package identifier and hands it to the active
 * LinkOpener. Open takes its address from WebAddress, so both go through the same identifier
 * check.
 */
#include "platform/device/StorePage.h"

#include "platform/device/AppIdentity.h"
#include "platform/device/LinkOpener.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

class PlayStorePage : public StorePage {
public:
    std::string WebAddress(const std::string& identifier) const override {
        if (!AppIdentity::IsPackageIdentifier(identifier)) {
            Log::Error("device: \"" + identifier + "\" is not an app identifier; no store page for it");
            return {};
        }
        return "https://play.google.com/store/apps/details?id=" + identifier;
    }

    bool Open(const std::string& identifier) override {
        std::string address = WebAddress(identifier);
        // WebAddress has already logged the reason, so a bad identifier ends here without a second
        // error line.
        if (address.empty()) return false;
        Log::Info("device: opening the store page of " + identifier);
        LinkOpener::Active().OpenURL(address);
        return true;
    }
};

}  // namespace

std::unique_ptr<StorePage> StorePage::MakeDesktop() {
    return std::make_unique<PlayStorePage>();
}

}  // namespace engine
