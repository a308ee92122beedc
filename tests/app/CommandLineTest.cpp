// What the command line refuses: values it cannot honour end the program at once with a message
// and a non-zero exit, instead of wrapping, crashing or leaving the run without an end.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Automation.h"
#include "app/CommandLine.h"

namespace {

// Calls the parser as a real main would, with the program's name in front and a closing null that
// argc does not count: {"--seconds", "nan"} gives argc 3 and four pointers. An empty result means
// the program goes on; a value is its exit code.
std::optional<int> Parse(std::vector<std::string> args, CommandLine& options) {
    args.insert(args.begin(), "pixelbricks");
    std::vector<char*> argv;
    // Pointers are taken only after the insert above, which may move the strings and leave earlier
    // pointers dangling.
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    return options.Parse(static_cast<int>(args.size()), argv.data());
}

// Each parameter is one command line without the program's name. The flag must come first, since
// the test looks for element 0 in the message.
class RefusedFlagTest : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(RefusedFlagTest, EndsTheProgramWithANonZeroExit) {
    CommandLine options;
    testing::internal::CaptureStderr();
    const std::optional<int> exit = Parse(GetParam(), options);
    // Ends the capture before the first assertion, which could otherwise leave the test with
    // stderr still redirected.
    const std::string message = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(exit.has_value());
    EXPECT_NE(*exit, 0);
    EXPECT_NE(message.find(GetParam()[0]), std::string::npos) << "the message names the flag: " << message;
}

// Several values sit just past a limit: 4294967296 is 2^32, one more than 32 unsigned bits hold,
// and 1e999 is beyond a double. The safe area wants exactly four numbers, none negative or
// missing.
INSTANTIATE_TEST_SUITE_P(
    Values, RefusedFlagTest,
    ::testing::Values(
        std::vector<std::string>{"--seconds", "nan"}, std::vector<std::string>{"--seconds", "inf"},
        std::vector<std::string>{"--seconds", "-3"}, std::vector<std::string>{"--seconds", "1e999"},
        std::vector<std::string>{"--frames", "99999999999999999999999"},
        std::vector<std::string>{"--frames", "-1"}, std::vector<std::string>{"--seed", "-1"},
        std::vector<std::string>{"--seed", "4294967296"}, std::vector<std::string>{"--size", "99999999999x5"},
        std::vector<std::string>{"--size", "0x960"}, std::vector<std::string>{"--screenshot", "shot.jpg"},
        std::vector<std::string>{"--screenshot", ".png"}, std::vector<std::string>{"--network", "wifi"},
        std::vector<std::string>{"--back", "nan"}, std::vector<std::string>{"--back", "inf"},
        std::vector<std::string>{"--back", "-1"}, std::vector<std::string>{"--safe-area", "47,0,34"},
        std::vector<std::string>{"--safe-area", "47,0,34,0,0"},
        std::vector<std::string>{"--safe-area", "47,-1,34,0"},
        std::vector<std::string>{"--safe-area", "47,,34,0"},
        std::vector<std::string>{"--safe-area", "99999,0,0,0"}));

TEST(CommandLine, ValuesThatFitAreTaken) {
    CommandLine options;
    // No exit code at all is expected, so even a returned 0 would fail. Shot.PNG shows that the
    // extension's case does not matter.
    EXPECT_FALSE(Parse({"--seconds", "2.5", "--seed", "4294967295", "--size", "1080x1920", "--screenshot",
                        "Shot.PNG", "--safe-area", "141,0,102,12"},
                       options));
    EXPECT_DOUBLE_EQ(*options.seconds, 2.5);
    EXPECT_EQ(*options.seed, 4294967295u);
    EXPECT_EQ(options.width, 1080);
    EXPECT_EQ(options.height, 1920);
    EXPECT_EQ(options.safeArea, (std::array<int, 4>{141, 0, 102, 12}));
}

TEST(CommandLine, ALevelNumberOrPressTimeThatCannotBeHonouredIsRefused) {
    std::string error;
    EXPECT_FALSE(Automation::ParsePlay("classic:easy:99999999999999999999", error));
    EXPECT_NE(error.find("--play wants"), std::string::npos);
    EXPECT_FALSE(Automation::ParsePress("PauseBtn@inf", error));
    EXPECT_FALSE(Automation::ParsePress("PauseBtn@nan", error));
    EXPECT_NE(error.find("--press wants"), std::string::npos);
    // Without a level count to check against, 50 is accepted for the special set; the next test
    // passes one.
    EXPECT_TRUE(Automation::ParsePlay("special:hard:50", error));
}

TEST(CommandLine, ALevelPastTheSetsLastIsRefused) {
    std::string error;
    // Each set is held to its own size: 12 is the last special level, and 13 is refused although
    // the classic set goes up to 50.
    auto levels = [](bool special) { return special ? 12 : 50; };
    EXPECT_TRUE(Automation::ParsePlay("classic:easy:50", error, levels));
    EXPECT_FALSE(Automation::ParsePlay("classic:easy:51", error, levels));
    EXPECT_EQ(error, "--play: the classic set has 50 levels; got level 51");
    EXPECT_TRUE(Automation::ParsePlay("special:medium:12", error, levels));
    EXPECT_FALSE(Automation::ParsePlay("special:medium:13", error, levels));
}

}  // namespace
