#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

std::optional<int> CommandLine::Parse(int argc, char** argv) {
    CLI::App cli{"Pixel Bricks: a brick-breaker whose levels are pixel-art pictures", "pixelbricks"};
    cli.add_flag("--headless", headless, "Run without a window or audio device");
    cli.add_option("--data-dir", dataDir, "Folder for saved progress and logs (default: the user data folder)");
    cli.add_option("--seed", seed, "Seed for every random draw, for reproducible runs");
    auto* framesOpt = cli.add_option("--frames", frames, "Stop after this many frames");
    cli.add_option("--seconds", seconds, "Stop after this many seconds of real time")->excludes(framesOpt);
    cli.add_flag("--fast", fast, "Headless: run frames as fast as possible on a manual clock (1/60 s each)");
    cli.add_option("--report", reportFile, "Write a JSON summary of the end state to this file");
    cli.add_flag("--version", showVersion, "Print the version and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return std::nullopt;
}
