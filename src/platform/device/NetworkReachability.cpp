/*
 * Answers from what the system already knows, without sending anything. The build picks one of two
 * implementations: the browser's online flag, or a walk over the machine's network interfaces
 * through a pair of list and release functions that can be swapped. Neither tells the kind of
 * link, so a positive answer is reported as a local area network.
 */
#include "platform/device/NetworkReachability.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__

// A page sees no network interfaces; the browser says whether the device is online at all.
class BrowserNetworkReachability : public NetworkReachability {
public:
    Reachability InternetReachability() const override {
        const bool online = EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0;
        return online ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
    }
};

#else

bool IsUsableInterface(const ifaddrs& entry) {
    // getifaddrs may list an interface with no address.
    if (entry.ifa_addr == nullptr) return false;
    const int family = entry.ifa_addr->sa_family;
    // Link-layer entries, which some systems list for each interface, are not IP addresses and
    // must not count.
    if (family != AF_INET && family != AF_INET6) return false;
    const unsigned flags = entry.ifa_flags;
    // Both flags matter: IFF_UP only says the interface is switched on, and stays set with the
    // cable pulled, while IFF_RUNNING drops.
    return (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
}

class DesktopNetworkReachability : public NetworkReachability {
public:
    DesktopNetworkReachability(ListInterfaces list, ReleaseInterfaces release)
        : list_(std::move(list)), release_(std::move(release)) {}

    Reachability InternetReachability() const override {
        ifaddrs* list = nullptr;
        // On failure no list was handed over, so nothing is released.
        if (list_(&list) != 0) return Reachability::NotReachable;
        bool found = false;
        for (const ifaddrs* entry = list; entry != nullptr && !found; entry = entry->ifa_next) {
            found = IsUsableInterface(*entry);
        }
        // Reached whether or not the loop stopped early, so each list obtained is released once.
        // Only the bool outlives it.
        release_(list);
        return found ? Reachability::ReachableViaLocalAreaNetwork : Reachability::NotReachable;
    }

private:
    ListInterfaces list_;
    ReleaseInterfaces release_;
};

#endif

}  // namespace

std::unique_ptr<NetworkReachability> NetworkReachability::MakeDesktop() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<BrowserNetworkReachability>();
#else
    return MakeDesktop(getifaddrs, freeifaddrs);
#endif
}

#ifndef __EMSCRIPTEN__
std::unique_ptr<NetworkReachability> NetworkReachability::MakeDesktop(ListInterfaces list,
                                                                      ReleaseInterfaces release) {
    return std::make_unique<DesktopNetworkReachability>(std::move(list), std::move(release));
}
#endif

}  // namespace engine
