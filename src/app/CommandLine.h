#pragma once
// The command line: how a person or a script starts the game (window or headless, data folder,
// seed, how long to run, what to write at the end). Parsing only; App acts on it.

#include <array>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool headless = false;
    std::string dataDir;  // empty: the platform's per-user data folder
    std::optional<unsigned> seed;
    std::optional<long> frames;
    std::optional<double> seconds;
    bool fast = false;
    std::string reportFile;
    std::string screenshotFile;
    std::string play;                       // SET:DIFFICULTY:LEVEL
    std::vector<std::string> presses;       // NAME@SECONDS, or NAME: when first pressable
    std::vector<double> backKeys;           // seconds of real time at which the back key goes down
    std::string scene;                      // the scene the shell starts instead of the game scene
    std::string levelsDir;                  // a folder with classic/ and special/ pictures
    std::vector<std::string> importLevels;  // picture files to make into levels of the player's own
    std::vector<std::string> levelCodes;    // shared level codes (or addresses) to keep as the player's own
    std::vector<std::string> drops;         // FILE@SECONDS: a file dropped on the window then
    std::vector<std::string> draws;         // strokes on the level editor's canvas, or its buttons, in order
    std::string openLevel;  // a shared level a player opened: kept, and My Levels shown; a bad one only said
    std::string video;      // show, success, fail or none; empty: show in a window, success headless
    std::optional<std::string> autoplay;  // "follow" (also when given bare) or "idle"
    std::string clock;    // the local moment the calendar clock starts at; empty: the system's clock
    std::string network;  // lan, data or offline: what the network check answers; empty: ask the machine
    int width = 540;
    int height = 960;
    std::array<int, 4> safeArea{};  // the screen's safe-area insets: top, right, bottom, left pixels
    bool showFps = false;           // the frame-rate label in the corner of the game scene
    bool showVersion = false;

    // Parses argv; on --help or a bad flag prints to stdout/stderr and returns the exit code to
    // leave with, else nullopt.
    std::optional<int> Parse(int argc, char** argv);
};
