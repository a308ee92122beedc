// Where the program finds its assets: beside itself, else where an install put them relative to it
// (so a staged or moved install starts), whatever the working directory.

#include <gtest/gtest.h>

#include <fstream>

#include "app/AssetRoot.h"
#include "platform/prefs/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Makes `root` look like an asset folder: the build list of scenes is what the program checks.
void PlantAssets(const fs::path& root) {
    fs::create_directories(root / "scenes");
    std::ofstream(root / "scenes/build.json") << "{}";
}

class AssetRoot : public ::testing::Test {
protected:
    engine::testing::TempFolder folder_;
    fs::path Bin() const { return folder_.Path() / "prefix/bin"; }
    fs::path Installed() const { return folder_.Path() / "prefix/share/pixelbricks/assets"; }
};

TEST_F(AssetRoot, AnInstalledProgramFindsTheAssetsUnderItsPrefix) {
    fs::create_directories(Bin());
    PlantAssets(Installed());
    EXPECT_EQ(FindAssetRoot(AssetRootCandidates(Bin())), Installed());
}

TEST_F(AssetRoot, AssetsBesideTheProgramComeFirst) {
    PlantAssets(Installed());
    PlantAssets(Bin() / "assets");
    EXPECT_EQ(FindAssetRoot(AssetRootCandidates(Bin())), Bin() / "assets");
}

TEST_F(AssetRoot, AFolderWithoutTheScenesIsNoAssetFolder) {
    fs::create_directories(Bin() / "assets/sprites");
    fs::create_directories(Installed() / "scenes/build.json");  // a folder, not the file
    EXPECT_EQ(FindAssetRoot({Bin() / "assets", Installed()}), std::nullopt);
}

TEST(AssetRootProgram, TheProgramsOwnFolderIsKnown) {
    const fs::path dir = ProgramDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(fs::exists(dir / "pb_tests"));
}

}  // namespace
