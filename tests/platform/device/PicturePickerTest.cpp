// The desktop's picture chooser: zenity, else kdialog, found on PATH and run with fixed arguments;
// the path it prints arrives as a file dropped on the window, and a closed chooser gives nothing.
// Small scripts stand in for the two programs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/device/PicturePicker.h"
#include "platform/input/Input.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

class PicturePickerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        setenv("PATH", folder_.c_str(), 1);
        Input::Reset();
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        Input::Reset();
        fs::remove_all(folder_);
    }
    // A stand-in chooser that keeps its arguments, one a line, prints `answer` and exits with `code`.
    void Chooser(const std::string& name, const std::string& answer, int code = 0) const {
        const fs::path script = folder_ / name;
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                              << (folder_ / "args").string() << "'\nprintf '%s\\n' '" << answer << "'\nexit "
                              << code << "\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    // The files dropped by the time the chooser has ended (it answers at once).
    std::vector<std::string> DroppedAfterwards() const {
        for (int i = 0; i < 200; ++i) {
            Input::BeginFrame();
            if (!Input::DroppedFiles().empty()) return Input::DroppedFiles();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }
    std::string Args() const {
        std::ifstream in(folder_ / "args");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path folder_ = fs::temp_directory_path() / ("pb-picker-" + std::to_string(getpid()));
    std::string oldPath_;
    std::unique_ptr<PicturePicker> picker_ = PicturePicker::MakeDesktop();
};

TEST_F(PicturePickerTest, TheFileZenityPrintsArrivesAsADroppedFile) {
    Chooser("zenity", "/home/me/Pictures/dog photo.jpg");
    Chooser("kdialog", "/never/this.png");
    EXPECT_TRUE(picker_->Open("Choose a picture", nullptr));
    EXPECT_THAT(DroppedAfterwards(), ElementsAre("/home/me/Pictures/dog photo.jpg"));
    EXPECT_THAT(Args(), ::testing::StartsWith("--file-selection\n--title=Choose a picture\n--file-filter="));
}

TEST_F(PicturePickerTest, KdialogServesWhereThereIsNoZenity) {
    Chooser("kdialog", "/home/me/cat.png");
    EXPECT_TRUE(picker_->Open("Choose a picture", nullptr));
    EXPECT_THAT(DroppedAfterwards(), ElementsAre("/home/me/cat.png"));
    EXPECT_THAT(Args(), ::testing::StartsWith("--title\nChoose a picture\n--getopenfilename\n"));
}

// The title is one argument as it is, never read by a shell.
TEST_F(PicturePickerTest, TheTitleIsNeverRunAsACommand) {
    Chooser("zenity", "/a.png");
    EXPECT_TRUE(picker_->Open("$(touch " + (folder_ / "ran").string() + "); `true`", nullptr));
    EXPECT_THAT(DroppedAfterwards(), ElementsAre("/a.png"));
    EXPECT_FALSE(fs::exists(folder_ / "ran"));
    EXPECT_THAT(Args(), ::testing::HasSubstr("--title=$(touch "));
}

TEST_F(PicturePickerTest, AClosedChooserGivesNothing) {
    Chooser("zenity", "/a.png", 1);
    EXPECT_TRUE(picker_->Open("Choose a picture", nullptr));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Input::BeginFrame();
    EXPECT_TRUE(Input::DroppedFiles().empty());
}

// A chooser still open when the game closes (the picker goes) is closed with it.
TEST_F(PicturePickerTest, AnOpenChooserGoesWithTheGame) {
    const fs::path pid = folder_ / "pid";
    std::ofstream(folder_ / "zenity")
        << "#!/bin/sh\necho $$ > '" << (folder_ / "pid.new").string() << "'\n/bin/mv '"
        << (folder_ / "pid.new").string() << "' '" << pid.string() << "'\nexec /bin/sleep 30\n";
    fs::permissions(folder_ / "zenity", fs::perms::owner_all);
    ASSERT_TRUE(picker_->Open("Choose a picture", nullptr));
    for (int i = 0; i < 200 && !fs::exists(pid); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    int child = 0;
    std::ifstream(pid) >> child;
    ASSERT_GT(child, 0);
    EXPECT_EQ(kill(child, 0), 0) << "the chooser is open";
    picker_.reset();
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
        gone = kill(child, 0) != 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(gone);
}

TEST_F(PicturePickerTest, NoChooserOnThePathSaysSo) {
    EXPECT_FALSE(picker_->Open("Choose a picture", nullptr));
    Input::BeginFrame();
    EXPECT_TRUE(Input::DroppedFiles().empty());
}

}  // namespace
}  // namespace engine
