/*
 * Declares the program's options and reads argv into the fields of CommandLine. Each checked
 * option has a validator that CLI11 runs during the parse; by its convention an empty string
 * accepts the value and any other text is the reason for refusing it. Size and insets arrive as
 * text and are converted after the parse has succeeded. Names, paths and texts without a check are
 * stored as typed, for their users to interpret.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// Whole numbers and seconds are read strictly: a value that does not fit, is not finite or is
// negative is refused here rather than wrapping or leaving the run without an end.
std::string NotFiniteNonNegative(const std::string& text) {
    // `end` must reach the end of the text, which refuses "12s". Empty text needs its own test,
    // since `end` would then equal both start and end. errno catches numbers out of double's
    // range, and isfinite the words "inf" and "nan", which strtod accepts.
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(text.c_str(), &end);
    const bool ok = !text.empty() && end == text.c_str() + text.size() && errno == 0 &&
                    std::isfinite(value) && value >= 0;
    return ok ? std::string() : std::string("expected a finite number of 0 or more");
}

// strtoll would skip leading blanks and take a sign, so the first character must be a digit: "+5"
// and " 5" are refused. A number too large for long long sets errno.
std::string NotWholeNonNegative(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    const bool ok = !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) &&
                    end == text.c_str() + text.size() && errno == 0 && value >= 0;
    return ok ? std::string() : std::string("expected a whole number of 0 or more that fits");
}

// "WxH" with both sides from 1 to 16384 pixels.
bool ParseSize(const std::string& text, int& width, int& height) {
    // "540x960" splits at the first 'x' into 540 and 960; a second 'x' stays in the height and
    // fails its digit test.
    const size_t x = text.find('x');
    if (x == std::string::npos) return false;
    auto side = [](const std::string& digits, int& out) {
        // Five digits hold the largest side, 16384, and keep stoi from overflowing, which would
        // throw.
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        out = std::stoi(digits);
        return out >= 1 && out <= 16384;
    };
    // The outputs may already be written when this returns false, for example by "540x20000", so a
    // caller that must keep its old values tries the text on scratch variables first.
    return side(text.substr(0, x), width) && side(text.substr(x + 1), height);
}

// "TOP,RIGHT,BOTTOM,LEFT" pixels, each from 0 to 16384 (the order of a CSS margin).
bool ParseInsets(const std::string& text, std::array<int, 4>& out) {
    // Filled here and copied out only when all four sides are good, so a refused text leaves `out`
    // as it was.
    std::array<int, 4> sides{};
    size_t start = 0;
    for (size_t i = 0; i < sides.size(); ++i) {
        const size_t comma = text.find(',', start);
        // A comma must follow each side but the last. "1,2,3" fails at the third side, where none
        // is found, and "1,2,3,4,5" at the fourth, where one is.
        if ((comma == std::string::npos) != (i + 1 == sides.size())) return false;
        const std::string digits = text.substr(start, comma == std::string::npos ? comma : comma - start);
        if (digits.empty() || digits.size() > 5 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        sides[i] = std::stoi(digits);
        if (sides[i] > 16384) return false;
        // After the last side `comma` is npos and this wraps to 0, which does no harm because the
        // loop ends there.
        start = comma + 1;
    }
    out = sides;
    return true;
}

// The ending is compared without regard to case, so "Shot.PNG" passes; a bare ".png" has no name
// before it and is refused.
std::string NotPngName(const std::string& text) {
    std::string extension = text.size() >= 4 ? text.substr(text.size() - 4) : "";
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".png" && text.size() > 4 ? std::string()
                                                  : std::string("expected a file name ending in .png");
}

}  // namespace

// Returns nothing when the run should go on, otherwise the exit code to end with. Options that are
// not given leave their fields at the values they had before.
std::optional<int> CommandLine::Parse(int argc, char** argv) {
    CLI::App cli{"Pixel Bricks: a brick-breaker whose levels are pixel-art pictures", "pixelbricks"};
    cli.add_flag("--headless", headless, "Run without a window or audio device");
    cli.add_option("--data-dir", dataDir,
                   "Folder for saved progress and logs (default: the user data folder)");
    cli.add_option("--seed", seed, "Seed for every random draw, for reproducible runs")
        ->check([](const std::string& text) {
            // The digits are checked first, so strtoull is only asked about a number known to fit.
            // 4294967295 passes and 4294967296 is refused.
            std::string why = NotWholeNonNegative(text);
            if (why.empty() && std::strtoull(text.c_str(), nullptr, 10) > UINT_MAX)
                why = "expected at most 4294967295";
            return why;
        });
    // Kept so that --seconds can exclude it: a run is ended by frames or by time, and giving both
    // is an error.
    auto* framesOpt =
        cli.add_option("--frames", frames, "Stop after this many frames")->check(NotWholeNonNegative);
    cli.add_option("--seconds", seconds, "Stop after this many seconds of real time")
        ->check(NotFiniteNonNegative)
        ->excludes(framesOpt);
    cli.add_flag("--fast", fast, "Headless: run frames as fast as possible on a manual clock (1/60 s each)");
    cli.add_option("--report", reportFile, "Write a JSON summary of the end state to this file");
    cli.add_option("--screenshot", screenshotFile, "Write the last frame as PNG to this file")
        ->check(NotPngName);
    // CLI11 holds a reference to this string and fills it during the parse, so it must live until
    // then; the same goes for `insets` below.
    std::string size;
    cli.add_option("--size", size, "Window or offscreen size as WxH (default 540x960)")
        ->check([](const std::string& text) {
            // Scratch values: the validator only judges the text and leaves the real width and
            // height alone.
            int w = 0, h = 0;
            return ParseSize(text, w, h) ? std::string() : std::string("expected WxH, for example 540x960");
        });
    std::string insets;
    cli.add_option("--safe-area", insets,
                   "Safe-area insets of the screen as TOP,RIGHT,BOTTOM,LEFT pixels, to show a notch")
        ->check([](const std::string& text) {
            std::array<int, 4> sides{};
            return ParseInsets(text, sides)
                       ? std::string()
                       : std::string("expected TOP,RIGHT,BOTTOM,LEFT, for example 47,0,34,0");
        });
    cli.add_option("--play", play, "Press through the menus to start a level, e.g. classic:easy:3");
    cli.add_option(
        "--press", presses,
        "NAME@SECONDS: press the button NAME at SECONDS of real time; NAME: press it the first time it "
        "can be pressed (repeatable)");
    cli.add_option("--back", backKeys, "Press the back key (Escape) at SECONDS of real time (repeatable)")
        ->check(NotFiniteNonNegative);
    cli.add_option("--scene", scene,
                   "Start this scene of the build list instead of the game scene, e.g. MenuSample");
    // The value may be left out, so a bare --autoplay is accepted; AutoplayBot::ParseMode reads an
    // empty mode as follow.
    cli.add_option("--autoplay", autoplay,
                   "Let a bot play: follow (default) drags under the lowest ball, person does so as a person "
                   "would (late, a little off, no pickups chased), idle never moves")
        ->expected(0, 1);
    cli.add_option(
        "--video", video,
        "How rewarded videos end: show (an advert with skip), success, fail or none (never answer)");
    cli.add_option("--clock", clock,
                   "Start the calendar clock at this local time, e.g. 2026-12-24T09:00:00+01:00 (or ...Z)");
    // The match is exact, so "LAN" is refused.
    cli.add_option("--network", network,
                   "Answer the network check with lan, data or offline instead of the machine's interfaces")
        ->check(CLI::IsMember({"lan", "data", "offline"}));
    cli.add_option("--levels", levelsDir, "Play the pictures of DIR/classic and DIR/special instead of ours");
    cli.add_option("--import-level", importLevels,
                   "Make a PNG, JPEG, BMP or GIF picture a new level of My Levels (repeatable)");
    cli.add_option(
        "--level-code", levelCodes,
        "Keep a shared level code (or its pixelbricks.html#level= address) as a new level of My Levels "
        "(repeatable)");
    cli.add_option(
        "--open-level", openLevel,
        "Open a shared level code or address as a player does: kept in My Levels, which opens on it; a "
        "damaged code is said on screen and the game goes on");
    cli.add_option("--drop", drops,
                   "FILE@SECONDS: drop the file on the window at SECONDS of real time, as a person drags a "
                   "picture in (repeatable)");
    cli.add_option("--draw", draws,
                   "X,Y-X,Y...: a stroke of the finger through these cells of the level editor's canvas "
                   "(x right, y up, 0..49), or a button NAME pressed once it can be; in order, once the "
                   "editor shows (repeatable)");
    cli.add_flag("--fps", showFps, "Show the frame-rate label in the corner of the game");
    // Only sets the flag and does not stop the parse, unlike --help; printing the version is left
    // to the caller.
    cli.add_flag("--version", showVersion, "Print the version and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help also arrives here, as an exception that exit answers by printing the help and
        // returning 0; for a real error it prints the message and returns a nonzero code.
        return cli.exit(e);
    }
    // The results can be ignored because the validators ran the same parsers on the same text.
    // Empty means the option was not given, so the default stays.
    if (!size.empty()) ParseSize(size, width, height);
    if (!insets.empty()) ParseInsets(insets, safeArea);
    return std::nullopt;
}
