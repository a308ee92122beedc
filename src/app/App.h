#pragma once
// App: one run of the game. Sets up the data folder, the log, the preferences store and the
// random source from the command line, builds the engine and its systems, loads scene 0 and runs
// frames until the window closes or the asked-for frames or seconds have passed. On the desktop
// Run owns the loop; in a browser the page's frame callback calls RunFrameUnlessIdle instead.

#include <filesystem>
#include <memory>
#include <optional>

#include "app/Automation.h"
#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "app/DrawingScript.h"
#include "platform/device/RewardedVideoService.h"

class MediaSystems;

namespace _0_Quarrion::Scripts {
class MyLevels;
}

namespace engine {
class Engine;
}

class App {
public:
    explicit App(CommandLine options);
    ~App();

    // The whole run; returns the process exit code.
    int Run();

    // A run in steps, for a loop someone else owns. Start builds everything and loads scene 0; it
    // returns the exit code when that failed. RunFrameUnlessIdle is for a loop called at the
    // display's rate that may not block: it runs a frame unless the window is idle and neither
    // input nor due work has come since. Call it while ReachedLimit is false, then Finish once,
    // which returns the exit code.
    std::optional<int> Start();
    void RunFrameUnlessIdle();
    // Also true once a scene could not be built.
    bool ReachedLimit() const;
    int Finish();

private:
    void SetUpServices();
    // Reads --play, --press and --levels; false (with the reason logged) on a bad value.
    bool SetUpAutomation();
    // Installs the calendar clock --clock asks for; false when its text is not a local moment.
    bool SetUpClock();
    // Installs the network check's answer --network names, in place of the machine's interfaces.
    void SetUpNetwork();
    // Opens the player's own levels and makes the ones the command line asks for; false on an
    // error, which is logged, with nothing made from the asking that failed.
    bool SetUpMyLevels();
    void OpenSharedLevel(_0_Quarrion::Scripts::MyLevels& mine);
    // Frames until the limit: at the target frame rate while something changes on screen; while
    // nothing does, asleep until input or the next due deferred work.
    void RunLoop();
    // One frame with the automation that follows it.
    void RunOneFrame();
    // Automation and the bot act on what the frame showed; their touches arrive with the next.
    void AfterFrame();
    // False (with the reason logged) when the report file cannot be written.
    bool WriteReport() const;

    CommandLine options_;
    std::filesystem::path dataFolder_;
    double wallStart_ = 0.0;
    double idleUntil_ = 0.0;    // wall seconds; RunFrameUnlessIdle runs no frame before then
    unsigned screenDrawn_ = 0;  // the screen's generation the last frame was drawn for
    Automation automation_;
    DrawingScript drawing_;
    std::optional<AutoplayBot> bot_;
    engine::RewardedVideoMode videoMode_{};
    // Declared last so that they go first: the engine ends before the automation and the bot.
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<MediaSystems> media_;
    std::unique_ptr<engine::RewardedVideoService> videos_;
};
