// Fuzzes the command line: the input, split at zero bytes, is the list of arguments. Parsing and
// the checks the run makes of --play, --press, --back, --clock, --video and --autoplay either accept
// the values or refuse them with a message, never crash or accept a number or date that does not fit.

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Automation.h"
#include "app/AutoplayBot.h"
#include "app/CommandLine.h"
#include "platform/device/LocalClock.h"
#include "platform/device/RewardedVideoService.h"

namespace {

void Require(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args = {"pixelbricks"};
    std::string current;
    for (size_t i = 0; i < size && args.size() < 64; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    if (!current.empty()) args.push_back(current);
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    CommandLine options;
    if (options.Parse(static_cast<int>(args.size()), argv.data())) return 0;
    if (options.seconds) Require(std::isfinite(*options.seconds) && *options.seconds >= 0);
    if (options.frames) Require(*options.frames >= 0);
    Require(options.width >= 1 && options.height >= 1);
    std::string error;
    for (const std::string& press : options.presses) {
        if (auto parsed = Automation::ParsePress(press, error)) {
            Require(!parsed->seconds || std::isfinite(*parsed->seconds));
        }
    }
    if (!options.play.empty())
        Automation::ParsePlay(options.play, error, [](bool special) { return special ? 12 : 50; });
    for (double seconds : options.backKeys) Require(std::isfinite(seconds) && seconds >= 0);
    if (auto moment = engine::ParseLocalMoment(options.clock)) {
        // A date of four-digit years and an offset of at most 14 hours either way.
        Require(std::chrono::abs(moment->offset) <= std::chrono::hours(14));
        const auto local = moment->utc + moment->offset;
        Require(local >=
                engine::UtcMoment(std::chrono::sys_days(std::chrono::year(0) / 1 / 1).time_since_epoch()));
        Require(local < engine::UtcMoment(
                            std::chrono::sys_days(std::chrono::year(10000) / 1 / 1).time_since_epoch()));
        engine::SaturatingLater(moment->utc, engine::SaturatingTicks(std::chrono::hours(INT32_MAX)));
    }
    engine::RewardedVideoMode mode{};
    engine::RewardedVideoService::ParseMode(options.video, mode);
    AutoplayBot::Mode bot{};
    if (options.autoplay) AutoplayBot::ParseMode(*options.autoplay, bot);
    return 0;
}
