/*
 * Checks how the desktop service judges a machine by its network interfaces, without reading the
 * real ones. MadeUpNetwork turns plain Interface rows into a linked ifaddrs list and hands it out
 * through two functions that take the place of getifaddrs and freeifaddrs, counting the calls. The
 * parameterised test asks each machine twice, and a separate test covers a list that cannot be
 * read. The network must outlive the service it makes, because both functions point back to it.
 */
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/device/NetworkReachability.h"

namespace engine {
namespace {

// One made-up network interface as getifaddrs(3) would list it.
struct Interface {
    // Only the pointer is passed on, so the text must outlive the network; the string literals
    // used here do.
    const char* name;
    unsigned flags;
    int family;  // of its address; AF_UNSPEC: it has none
};

// Both flags are needed: the cases below with just one of them expect NotReachable.
constexpr unsigned kUpAndRunning = IFF_UP | IFF_RUNNING;

// A made-up machine: its interfaces linked into a list the desktop service walks.
class MadeUpNetwork {
public:
    // Both vectors get their full size before a pointer to an element is taken. Growing them later
    // could move the elements and leave ifa_next and ifa_addr dangling.
    explicit MadeUpNetwork(const std::vector<Interface>& interfaces) : entries_(interfaces.size()) {
        addresses_.resize(interfaces.size());
        for (size_t i = 0; i < interfaces.size(); ++i) {
            ifaddrs& entry = entries_[i];
            // The C struct wants a non-const pointer, hence the cast.
            entry.ifa_name = const_cast<char*>(interfaces[i].name);
            entry.ifa_flags = interfaces[i].flags;
            // Only the family is filled in; the address bytes stay zero.
            addresses_[i].ss_family = static_cast<sa_family_t>(interfaces[i].family);
            entry.ifa_addr =
                interfaces[i].family == AF_UNSPEC ? nullptr : reinterpret_cast<sockaddr*>(&addresses_[i]);
            // The last entry gets null, which ends the walk.
            entry.ifa_next = i + 1 < entries_.size() ? &entries_[i + 1] : nullptr;
        }
    }

    std::unique_ptr<NetworkReachability> Desktop() {
        return NetworkReachability::MakeDesktop(
            [this](ifaddrs** list) {
                // A machine without interfaces is a successful read of an empty list: null with a
                // result of 0, unlike the failure tested at the end.
                ++listed;
                *list = entries_.empty() ? nullptr : entries_.data();
                return 0;
            },
            [this](ifaddrs* list) {
                // What is released must be the head that was handed out, not a pointer moved along
                // during the walk.
                EXPECT_EQ(list, entries_.empty() ? nullptr : entries_.data());
                ++released;
            });
    }

    int listed = 0;
    int released = 0;

private:
    std::vector<ifaddrs> entries_;
    std::vector<sockaddr_storage> addresses_;
};

struct NetworkCase {
    const char* machine;
    std::vector<Interface> interfaces;
    Reachability expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the machine's description when a
// case fails, so it must stay in the namespace of NetworkCase.
void PrintTo(const NetworkCase& c, std::ostream* os) {
    *os << c.machine;
}

class DesktopReachability : public ::testing::TestWithParam<NetworkCase> {};

TEST_P(DesktopReachability, AnswersFromTheMachinesInterfaces) {
    MadeUpNetwork network(GetParam().interfaces);
    std::unique_ptr<NetworkReachability> desktop = network.Desktop();
    EXPECT_EQ(desktop->InternetReachability(), GetParam().expected);
    EXPECT_EQ(desktop->InternetReachability(), GetParam().expected) << "asked again";
    EXPECT_EQ(network.listed, 2) << "asked afresh every time";
    EXPECT_EQ(network.released, 2);
}

const Interface kLoopback{"lo", kUpAndRunning | IFF_LOOPBACK, AF_INET};
const auto kLan = Reachability::ReachableViaLocalAreaNetwork;
const auto kOffline = Reachability::NotReachable;

// AF_PACKET marks a link-level entry, which is no internet address. In the last case three
// unusable entries come first, so the walk may not stop at the first interface that is no
// loopback, nor at the first one up and running.
INSTANTIATE_TEST_SUITE_P(
    Machines, DesktopReachability,
    ::testing::Values(
        NetworkCase{"no interfaces at all", {}, kOffline},
        NetworkCase{"loopback only", {kLoopback, {"lo", kUpAndRunning | IFF_LOOPBACK, AF_INET6}}, kOffline},
        NetworkCase{"a cable plugged in", {kLoopback, {"eth0", kUpAndRunning, AF_INET}}, kLan},
        NetworkCase{"Wi-Fi with an IPv6 address only", {{"wlan0", kUpAndRunning, AF_INET6}}, kLan},
        NetworkCase{"the cable pulled: up but not running", {kLoopback, {"eth0", IFF_UP, AF_INET}}, kOffline},
        NetworkCase{"switched off", {{"eth0", IFF_RUNNING, AF_INET}}, kOffline},
        NetworkCase{"up without an internet address",
                    {{"eth0", kUpAndRunning, AF_PACKET}, {"wlan0", kUpAndRunning, AF_UNSPEC}},
                    kOffline},
        NetworkCase{"the usable one last of several",
                    {kLoopback,
                     {"eth0", IFF_UP, AF_INET},
                     {"eth0", kUpAndRunning, AF_PACKET},
                     {"wlan0", kUpAndRunning, AF_INET}},
                    kLan}));

TEST(DesktopReachabilityFailure, InterfacesThatCannotBeReadMeanNotReachable) {
    int released = 0;
    // Returns -1 as getifaddrs does on an error. The list is null here as for an empty machine, so
    // only the result tells the service that there is nothing to release.
    std::unique_ptr<NetworkReachability> desktop = NetworkReachability::MakeDesktop(
        [](ifaddrs** list) {
            *list = nullptr;
            return -1;
        },
        [&](ifaddrs*) { ++released; });
    EXPECT_EQ(desktop->InternetReachability(), Reachability::NotReachable);
    EXPECT_EQ(released, 0) << "nothing was handed out to free";
}

}  // namespace
}  // namespace engine
