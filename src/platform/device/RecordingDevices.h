#pragma once
// Recording fakes of the device services for tests: they touch nothing outside the process and
// remember what the game asked of them. Install one for a test's scope with ScopedDevice.

#include <string>
#include <vector>

#include "platform/device/LinkOpener.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/ScreenSleep.h"

namespace engine {

class RecordingLinkOpener : public LinkOpener {
public:
    void OpenURL(const std::string& url) override { opened.push_back(url); }

    std::vector<std::string> opened;  // every address asked for, in order
};

class RecordingScreenSleep : public ScreenSleep {
public:
    void SetNeverSleep(bool neverSleep) override { neverSleep_ = neverSleep; }
    bool NeverSleep() const override { return neverSleep_; }

private:
    bool neverSleep_ = false;
};

// Reports whatever the test sets; reachable through a local network unless told otherwise.
class FixedNetworkReachability : public NetworkReachability {
public:
    explicit FixedNetworkReachability(Reachability reachability = Reachability::ReachableViaLocalAreaNetwork)
        : reachability(reachability) {}
    Reachability InternetReachability() const override { return reachability; }

    Reachability reachability;
};

}  // namespace engine
