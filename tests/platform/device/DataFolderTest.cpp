#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/device/DataFolder.h"
#include "platform/prefs/TempFolder.h"

namespace engine {
namespace {

// Points the per-user data home at a scratch folder for one test.
class ScopedDataHome {
public:
    explicit ScopedDataHome(const std::filesystem::path& home) {
        if (const char* old = std::getenv("XDG_DATA_HOME")) previous_ = old;
        setenv("XDG_DATA_HOME", home.c_str(), 1);
    }
    ~ScopedDataHome() {
        if (previous_)
            setenv("XDG_DATA_HOME", previous_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    ScopedDataHome(const ScopedDataHome&) = delete;
    ScopedDataHome& operator=(const ScopedDataHome&) = delete;

private:
    std::optional<std::string> previous_;
};

// The engine keeps no game's name: the folder is the one its caller names, made on demand.
TEST(DataFolder, WithoutAFolderAskedForItIsTheUsersFolderForTheNamedPublisherAndGame) {
    testing::TempFolder home;
    ScopedDataHome scoped(home.Path());
    const std::filesystem::path folder = PrepareDataFolder("", "SomeStudio", "SomeGame");
    EXPECT_EQ(std::filesystem::weakly_canonical(folder),
              std::filesystem::weakly_canonical(home.Path() / "SomeStudio" / "SomeGame"));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(DataFolder, AFolderAskedForIsUsedAndCreated) {
    testing::TempFolder scratch;
    const std::filesystem::path asked = scratch.Path() / "saves" / "one";
    EXPECT_EQ(PrepareDataFolder(asked.string(), "SomeStudio", "SomeGame"), asked);
    EXPECT_TRUE(std::filesystem::is_directory(asked));
}

}  // namespace
}  // namespace engine
