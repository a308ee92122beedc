/*
 * Checks how device services are replaced and restored, what the desktop ones answer, and which
 * texts a WebAddress field accepts. Callers reach a service through its static Active(), so a fake
 * put in place by Install or ScopedDevice serves them all until it is taken out again. That state
 * is shared by the whole test program, which is why the tests put back what they found. The
 * address tests go through FieldCodec with a LoadContext, which supplies the file name for the
 * errors.
 */
#include <gtest/gtest.h>

#include "platform/core/LoadContext.h"
#include "platform/core/Scene.h"
#include "platform/device/RecordingDevices.h"
#include "platform/device/WebAddress.h"
#include "platform/log/ScopedLogCapture.h"

namespace engine {
namespace {

TEST(DeviceServices, AScopedFakeServesForItsScopeAndThePreviousServiceComesBack) {
    // Remembered by address, so the last line can tell that the very same service is back and not
    // just one of its kind.
    LinkOpener* desktop = &LinkOpener::Active();
    {
        ScopedDevice<RecordingLinkOpener> links;
        EXPECT_EQ(&LinkOpener::Active(), &*links);
        LinkOpener::Active().OpenURL("https://bricks.example/a");
        {
            // Scopes nest like a stack: the inner fake takes over from the outer one and gives way
            // to it when its block ends. Each records only what was opened while it was active.
            ScopedDevice<RecordingLinkOpener> inner;
            LinkOpener::Active().OpenURL("https://bricks.example/b");
            EXPECT_EQ(inner->opened, std::vector<std::string>{"https://bricks.example/b"});
        }
        EXPECT_EQ(&LinkOpener::Active(), &*links);
        EXPECT_EQ(links->opened, std::vector<std::string>{"https://bricks.example/a"});
    }
    EXPECT_EQ(&LinkOpener::Active(), desktop);
}

TEST(DeviceServices, InstallingNothingPutsTheDesktopServiceBack) {
    // Install takes ownership of the new service and hands back the one it replaces, which the
    // caller must keep in order to restore it.
    auto previous =
        NetworkReachability::Install(std::make_unique<FixedNetworkReachability>(Reachability::NotReachable));
    EXPECT_EQ(NetworkReachability::Active().InternetReachability(), Reachability::NotReachable);
    auto fake = NetworkReachability::Install(nullptr);
    // The cast shows that the object handed back is the fake; the next one gives null because the
    // active service is of another type.
    EXPECT_NE(dynamic_cast<FixedNetworkReachability*>(fake.get()), nullptr);
    EXPECT_EQ(dynamic_cast<FixedNetworkReachability*>(&NetworkReachability::Active()), nullptr);
    // Later tests in this program use the same Active(), so the earlier state must return.
    NetworkReachability::Install(std::move(previous));
}

TEST(DeviceServices, TheDesktopReachabilityAnswersFromTheNetworkInterfaces) {
    // Whatever this machine's network, the answer is one of the two a desktop can give.
    const Reachability answer = NetworkReachability::Active().InternetReachability();
    EXPECT_NE(answer, Reachability::ReachableViaCarrierDataNetwork);
}

TEST(DeviceServices, TheDesktopScreenStaysAwakeAndSaysSo) {
    ScopedLogCapture log;
    ScreenSleep& screen = ScreenSleep::Active();
    screen.SetNeverSleep(true);
    EXPECT_TRUE(screen.NeverSleep());
    screen.SetNeverSleep(false);
    EXPECT_FALSE(screen.NeverSleep());
    // The whole list is compared, so each change logs exactly one line and reading the state logs
    // none.
    EXPECT_EQ(log.Sink().Texts(LogLevel::Info),
              (std::vector<std::string>{"device: screen kept awake", "device: screen may sleep again"}));
}

// The value is JSON and not a string, so that a number and null can be cases too.
struct AddressCase {
    nlohmann::json value;
    bool accepted;
};

// GoogleTest finds this by its name and argument type, and shows the JSON text in failures instead
// of raw bytes.
void PrintTo(const AddressCase& c, std::ostream* out) {
    *out << c.value.dump();
}

class DeviceWebAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(DeviceWebAddress, OnlyWholeWebAddressesAreAccepted) {
    Scene scene;
    LoadContext ctx(scene, "assets/scenes/Loader.json");
    WebAddress address;
    if (GetParam().accepted) {
        FieldCodec<WebAddress>::Read(GetParam().value, ctx, address);
        EXPECT_EQ(address.url, GetParam().value.get<std::string>());
        return;
    }
    try {
        FieldCodec<WebAddress>::Read(GetParam().value, ctx, address);
        // Reached only if the read did not throw.
        ADD_FAILURE() << "accepted " << GetParam().value.dump();
    } catch (const LoadError& e) {
        const std::string message = e.what();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(message.rfind("assets/scenes/Loader.json", 0), 0u) << message;
        EXPECT_NE(message.find("web address"), std::string::npos) << message;
        EXPECT_EQ(message.find("bricks.example"), std::string::npos) << "the address stays out: " << message;
    }
    // A refused value leaves the field empty, with no part of the text stored.
    EXPECT_TRUE(address.Empty());
}

// The second case shows that plain http and an address without a path are enough. Refused are a
// scheme with no host, a missing or different scheme, a space inside, and values that are not
// strings.
INSTANTIATE_TEST_SUITE_P(Device, DeviceWebAddress,
                         ::testing::Values(AddressCase{"https://bricks.example/privacy", true},
                                           AddressCase{"http://bricks.example", true},
                                           AddressCase{"https://", false}, AddressCase{"", false},
                                           AddressCase{"bricks.example/privacy", false},
                                           AddressCase{"ftp://bricks.example", false},
                                           AddressCase{"https://bricks.example/a b", false},
                                           AddressCase{42, false}, AddressCase{nullptr, false}));

}  // namespace
}  // namespace engine
