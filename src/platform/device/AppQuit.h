#pragma once
// AppQuit: ends the app at the player's request (the exit prompt's yes). The request is taken up
// by the frame loop after the current frame, which then shuts down as when the window is closed:
// every component hears OnApplicationQuit and the preferences store closes with nothing unwritten.

#include <memory>

#include "platform/device/DeviceService.h"

namespace engine {

class AppQuit : public DeviceService<AppQuit> {
public:
    virtual void Quit() = 0;
    // True once Quit was asked for; the frame loop ends when it sees it.
    virtual bool QuitRequested() const = 0;

    // The desktop one logs the request and keeps it for the loop, which then closes the window.
    static std::unique_ptr<AppQuit> MakeDesktop();
};

// Counts the requests and ends nothing (tests).
class RecordingAppQuit : public AppQuit {
public:
    void Quit() override { ++requests; }
    bool QuitRequested() const override { return requests > 0; }

    int requests = 0;
};

}  // namespace engine
