// The game program started for a window on a machine with no display: it says so in one line
// that names the way out, and stops at once instead of playing a game nobody sees.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string errors;  // what the program wrote on stderr
};

// Runs the program for one frame with no display variables and no video driver asked for.
Outcome RunWithoutADisplay(const std::filesystem::path& folder) {
    const std::filesystem::path errors = folder / "stderr.txt";
    std::vector<std::string> args = {PB_GAME_BINARY, "--data-dir", folder.string(), "--frames", "1"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
        if (!freopen("/dev/null", "w", stdout) || !freopen(errors.c_str(), "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Outcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    outcome.errors = text.str();
    return outcome;
}

TEST(NoDisplayRun, SaysSoInOneLineNamingHeadlessAndExitsWithAnError) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("pb-no-display-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const Outcome outcome = RunWithoutADisplay(folder);
    std::filesystem::remove_all(folder);
    EXPECT_NE(outcome.exitCode, 0) << "no game is played without a screen";
    EXPECT_NE(outcome.errors.find("no display"), std::string::npos) << outcome.errors;
    EXPECT_NE(outcome.errors.find("--headless"), std::string::npos) << outcome.errors;
    const std::string line = outcome.errors.substr(outcome.errors.rfind('\n', outcome.errors.size() - 2) + 1);
    EXPECT_EQ(line.rfind("pixelbricks: no display", 0), 0u) << "the last line says it: " << outcome.errors;
    EXPECT_EQ(outcome.errors.find("ALSA"), std::string::npos) << "no sound device was opened first";
}

}  // namespace
