#include "platform/device/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace engine {
namespace {

bool IsUsableInterface(const ifaddrs& entry) {
    if (entry.ifa_addr == nullptr) return false;
    const int family = entry.ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) return false;
    const unsigned flags = entry.ifa_flags;
    return (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
}

class DesktopNetworkReachability : public NetworkReachability {
public:
    Reachability InternetReachability() const override {
        ifaddrs* list = nullptr;
        if (getifaddrs(&list) != 0) return Reachability::NotReachable;
        bool found = false;
        for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
            found = IsUsableInterface(*entry);
        }
        freeifaddrs(list);
        return found ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
    }
};

}  // namespace

std::unique_ptr<NetworkReachability> NetworkReachability::MakeDesktop() {
    return std::make_unique<DesktopNetworkReachability>();
}

}  // namespace engine
