#pragma once
// App: one run of the game. Sets up the data folder, the log, the preferences store and the
// random source from the command line, builds the engine and its systems, loads scene 0 and runs
// frames until the window closes or the asked-for frames or seconds have passed.

#include <filesystem>
#include <memory>
#include <optional>

#include "app/Automation.h"
#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "platform/device/RewardedVideoService.h"

class MediaSystems;

namespace engine {
class Engine;
}

class App {
public:
    explicit App(CommandLine options);
    ~App();

    // Returns the process exit code.
    int Run();

private:
    void SetUpServices();
    // Reads --play, --press and --levels; false (with the reason logged) on a bad value.
    bool SetUpAutomation();
    // Installs the calendar clock --clock asks for; false when its text is not a local moment.
    bool SetUpClock();
    // Frames until the limit: at the target frame rate while something changes on screen; while
    // nothing does, asleep until input or the next due deferred work.
    void RunLoop(engine::Engine& engine);
    // One frame with the automation that follows it; a loop driven from outside (a browser's
    // frame callback) calls this and skips frames while MediaSystems::Idle holds.
    void RunOneFrame(engine::Engine& engine);
    bool ReachedLimit() const;
    // Automation and the bot act on what the frame showed; their touches arrive with the next.
    void AfterFrame(engine::Engine& engine);
    void WriteReport(engine::Engine& engine) const;

    CommandLine options_;
    std::filesystem::path dataFolder_;
    double wallStart_ = 0.0;
    MediaSystems* media_ = nullptr;
    Automation automation_;
    std::optional<AutoplayBot> bot_;
    engine::RewardedVideoMode videoMode_{};
};

// Where the game's assets are: next to the program, else the source tree it was built from.
std::filesystem::path FindAssetRoot(const char* argv0);
