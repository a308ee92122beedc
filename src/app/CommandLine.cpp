#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>

std::optional<int> CommandLine::Parse(int argc, char** argv) {
    CLI::App cli{"Pixel Bricks: a brick-breaker whose levels are pixel-art pictures", "pixelbricks"};
    cli.add_flag("--headless", headless, "Run without a window or audio device");
    cli.add_option("--data-dir", dataDir,
                   "Folder for saved progress and logs (default: the user data folder)");
    cli.add_option("--seed", seed, "Seed for every random draw, for reproducible runs");
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after this many frames");
    cli.add_option("--seconds", seconds, "Stop after this many seconds of real time")->excludes(framesOpt);
    cli.add_flag("--fast", fast, "Headless: run frames as fast as possible on a manual clock (1/60 s each)");
    cli.add_option("--report", reportFile, "Write a JSON summary of the end state to this file");
    cli.add_option("--screenshot", screenshotFile, "Write the last frame as PNG to this file");
    std::string size;
    cli.add_option("--size", size, "Window or offscreen size as WxH (default 540x960)")
        ->check([](const std::string& text) {
            int w = 0, h = 0;
            char x = 0;
            bool ok = std::sscanf(text.c_str(), "%d%c%d", &w, &x, &h) == 3 && x == 'x' && w > 0 && h > 0;
            return ok ? std::string() : std::string("expected WxH, for example 540x960");
        });
    cli.add_option("--play", play, "Press through the menus to start a level, e.g. classic:easy:3");
    cli.add_option(
        "--press", presses,
        "NAME@SECONDS: press the button NAME at SECONDS of real time; NAME: press it the first time it "
        "can be pressed (repeatable)");
    cli.add_option("--back", backKeys, "Press the back key (Escape) at SECONDS of real time (repeatable)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--scene", scene,
                   "Start this scene of the build list instead of the game scene, e.g. MenuSample");
    cli.add_option("--autoplay", autoplay,
                   "Let a bot play: follow (default) drags under the lowest ball, idle never moves")
        ->expected(0, 1);
    cli.add_option(
        "--video", video,
        "How rewarded videos end: show (an advert with skip), success, fail or none (never answer)");
    cli.add_option("--clock", clock,
                   "Start the calendar clock at this local time, e.g. 2026-12-24T09:00:00+01:00 (or ...Z)");
    cli.add_option("--levels", levelsDir, "Play the pictures of DIR/classic and DIR/special instead of ours");
    cli.add_flag("--version", showVersion, "Print the version and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (!size.empty()) std::sscanf(size.c_str(), "%dx%d", &width, &height);
    return std::nullopt;
}
