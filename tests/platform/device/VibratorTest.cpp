#include <gtest/gtest.h>

#include "platform/device/Vibrator.h"
#include "platform/log/ScopedLogCapture.h"

namespace {

// Test machines have no motor and no game pad: the buzz is then only its log line.
TEST(DesktopVibrator, LogsEveryBuzzAndCopesWithoutAHapticDevice) {
    engine::ScopedLogCapture log;
    auto vibrator = engine::Vibrator::MakeDesktop();
    vibrator->Vibrate(50);
    vibrator->Vibrate(25);
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Info, "device: vibrating for 50 ms"));
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Info, "device: vibrating for 25 ms"));
}

TEST(DesktopVibrator, IsTheServiceUntilAFakeIsInstalled) {
    {
        engine::ScopedDevice<engine::RecordingVibrator> fake;
        engine::Vibrator::Active().Vibrate(40);
        EXPECT_EQ(fake->vibrations, std::vector<int64_t>{40});
    }
    EXPECT_EQ(dynamic_cast<engine::RecordingVibrator*>(&engine::Vibrator::Active()), nullptr);
}

}  // namespace
