#pragma once
// NetworkReachability: whether the internet can be reached right now, and through what. The shell
// offers the rate prompt and the exit adverts only when it can; nothing here waits on the network.

#include <functional>
#include <memory>

#include "platform/device/DeviceService.h"

struct ifaddrs;

namespace engine {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class NetworkReachability : public DeviceService<NetworkReachability> {
public:
    // Asked afresh on every call; cheap enough for button handlers.
    virtual Reachability InternetReachability() const = 0;

    // The desktop one reports a local network when some interface other than loopback is up,
    // running and has an address: pull the cable or switch Wi-Fi off and it says NotReachable.
    static std::unique_ptr<NetworkReachability> MakeDesktop();

#ifndef __EMSCRIPTEN__
    // The desktop one over another list of interfaces than the machine's (a test's made-up
    // network): `list` fills in a list as getifaddrs(3) does, 0 on success, and `release` frees it.
    using ListInterfaces = std::function<int(ifaddrs**)>;
    using ReleaseInterfaces = std::function<void(ifaddrs*)>;
    static std::unique_ptr<NetworkReachability> MakeDesktop(ListInterfaces list, ReleaseInterfaces release);
#endif
};

}  // namespace engine
