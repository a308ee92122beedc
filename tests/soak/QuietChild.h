#pragma once
// Starts a program for the soaks with its output dropped, so the game's log lines do not bury the
// soak's own report. The caller waits for it (or kills it) by the returned process id.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace soak {

// `args[0]` is looked up on the PATH when it holds no slash. Returns the child's id, or -1.
inline pid_t StartQuietly(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

}  // namespace soak
