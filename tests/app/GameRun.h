#pragma once
// Runs the game program itself, headless on the manual clock, in its own folder, as the
// whole-run tests and the soak need it: a fresh data folder per test, the report read back.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace test {

class GameRun {
public:
    explicit GameRun(const std::string& name)
        : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    ~GameRun() { std::filesystem::remove_all(folder_); }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // The data folder, for saved progress made before the run.
    const std::filesystem::path& Folder() const { return folder_; }

    // Runs the game with these flags after the common ones; the report, or null when the program
    // did not exit cleanly or wrote no report.
    nlohmann::json Run(std::vector<std::string> flags) const {
        const std::string report = (folder_ / "r.json").string();
        flags.insert(flags.begin(), {"--report", report});
        if (ExitCode(flags) != 0) return nullptr;
        std::ifstream in(report);
        return nlohmann::json::parse(in, nullptr, false);
    }

    // Runs the game with these flags after the common ones (no report unless asked for); the exit
    // code, or 128 + the signal that ended it. The network is there unless the flags say otherwise,
    // whatever the machine's.
    int ExitCode(std::vector<std::string> flags) const {
        std::vector<std::string> args = {PB_GAME_BINARY, "--headless", "--fast", "--data-dir",
                                         folder_.string()};
        if (std::find(flags.begin(), flags.end(), "--network") == flags.end()) {
            args.insert(args.end(), {"--network", "lan"});
        }
        args.insert(args.end(), flags.begin(), flags.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            // The game's own log lines would bury the test's output.
            if (!freopen("/dev/null", "w", stdout)) _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    std::filesystem::path folder_;
};

// Whether a run's report shows the exit prompt open, in whichever of its variants.
inline bool ExitPromptOpen(const nlohmann::json& report) {
    for (const auto& popup : report["popups"]["open"])
        if (popup.get<std::string>().rfind("ExitPage_", 0) == 0) return true;
    return false;
}

}  // namespace test
