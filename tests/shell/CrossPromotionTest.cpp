/*
 * Feeds promotion lists to LoadCrossPromotion and checks which menu and exit adverts reach the
 * shell. The fixture points the asset root at a temporary folder, so a test can write a good,
 * damaged or absent list and then load it into a new shell. The menu advert also depends on a
 * stored index, which the tests set by hand to stand for earlier runs. The last test leaves that
 * fixture aside and looks at the promotion the loader scene brings along.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/AssetPath.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/TempFolder.h"
#include "platform/render/RenderSupport.h"
#include "platform/render/Texture.h"
#include "shell/CrossPromotion.h"
#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

// An asset folder with two promo pictures and a promotion list written by each test.
class CrossPromotion : public ShellTest {
protected:
    // The tests use the same relative picture names in different folders, so the cache is emptied
    // before and after each one. The promo folder has to be made first, since copy_file does not
    // create missing parents.
    CrossPromotion() {
        engine::Texture::ClearAssetCache();
        const std::filesystem::path game = PB_SOURCE_ASSETS;
        std::filesystem::create_directories(folder.Path() / "promo");
        std::filesystem::copy_file(game / "promo/brick_garden_menu.png", folder.Path() / "promo/a.png");
        std::filesystem::copy_file(game / "promo/brick_garden_exit.png", folder.Path() / "promo/b.png");
    }
    ~CrossPromotion() override { engine::Texture::ClearAssetCache(); }
    AdManager& Load(const std::string& list) {
        engine::testing::WriteBytes(folder.Path() / "promo/list.json", list);
        AdManager& shell = MakeShell();
        LoadCrossPromotion(shell, "promo/list.json");
        return shell;
    }

    // Declared before the asset root, which is built from its path; destruction runs the other
    // way, so the root is released while the folder still exists.
    engine::testing::TempFolder folder;
    engine::testing::ScopedAssetRoot assets{folder.Path()};
};

TEST_F(CrossPromotion, FillsTheMenuAdvertAndTheExitAdvertsFromTheFile) {
    AdManager& shell = Load(R"({"menu": [{"picture": "promo/a.png", "store": "com.example.alpha"}],
        "exit": [{"picture": "promo/b.png", "store": "com.example.beta"},
                 {"picture": "promo/a.png", "store": "com.example.alpha"}]})");
    EXPECT_FALSE(shell.MenuAdTexture.IsNull());
    EXPECT_EQ(shell.MenuAdTexture.Name(), "promo/a.png");
    EXPECT_EQ(shell.MenuAdLinkTo, "com.example.alpha");
    EXPECT_EQ(shell.TotalAvailableMenuAdsCount, 1);
    ASSERT_EQ(shell.ExitAdTextureList.size(), 2u);
    EXPECT_EQ(shell.ExitAdTextureList[0].Name(), "promo/b.png");
    // Pictures and stores are two parallel lists in file order: entry 0 of one belongs to entry 0
    // of the other.
    EXPECT_EQ(shell.ExitAdLinkToList, (std::vector<std::string>{"com.example.beta", "com.example.alpha"}));
    EXPECT_EQ(shell.TotalExitAdsCount, 2);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(CrossPromotion, TheMenuAdvertsTakeTurnsFromRunToRun) {
    const char* list = R"({"menu": [{"picture": "promo/a.png", "store": "com.example.alpha"},
                                    {"picture": "promo/b.png", "store": "com.example.beta"}]})";
    EXPECT_EQ(Load(list).MenuAdLinkTo, "com.example.alpha") << "never shown: the first";
    // The stored index is that of the advert shown last: 0 leads to 1, and 1, the end of a list of
    // two, wraps round to the first.
    engine::Prefs::Active().SetInt("CurrentMenuAdIndex", 0);
    AdManager& next = MakeShell();
    LoadCrossPromotion(next, "promo/list.json");
    EXPECT_EQ(next.CurrentMenuAdIndex, 1);
    EXPECT_EQ(next.MenuAdLinkTo, "com.example.beta");
    engine::Prefs::Active().SetInt("CurrentMenuAdIndex", 1);
    LoadCrossPromotion(next, "promo/list.json");
    EXPECT_EQ(next.MenuAdLinkTo, "com.example.alpha");
}

struct BadList {
    const char* name;
    const char* text;  // null: no file at all
    int menu;          // adverts left
    int exits;
};

void PrintTo(const BadList& c, std::ostream* out) {
    *out << c.name;
}

class CrossPromotionDamage : public CrossPromotion, public ::testing::WithParamInterface<BadList> {};

TEST_P(CrossPromotionDamage, IsReportedWithTheFileAndWhatIsLeftOutIsNotPromoted) {
    const BadList& c = GetParam();
    // Starts with a picture already set, so a null one afterwards proves that the old advert was
    // cleared and not just never filled.
    AdManager& shell = MakeShell([](AdManager& s) { s.MenuAdTexture = engine::Sprite::Placeholder("old"); });
    if (c.text) engine::testing::WriteBytes(folder.Path() / "promo/list.json", c.text);
    LoadCrossPromotion(shell, "promo/list.json");
    EXPECT_EQ(shell.TotalAvailableMenuAdsCount, c.menu);
    EXPECT_EQ(shell.MenuAdTexture.IsNull(), c.menu == 0);
    EXPECT_EQ(static_cast<int>(shell.ExitAdTextureList.size()), c.exits);
    EXPECT_EQ(shell.ExitAdTextureList.size(), shell.ExitAdLinkToList.size());
    EXPECT_GE(Errors(), 1);
    // Only the lines that begin with the shell's own prefix have to name the list; error lines
    // from elsewhere are let through.
    for (const auto& line : log.Sink().Texts(engine::LogLevel::Error)) {
        if (line.rfind("shell: ", 0) == 0) {
            EXPECT_NE(line.find("assets/promo/list.json"), std::string::npos) << line;
        }
    }
}

// Entries are judged one by one. The address in a store field costs its own entry and leaves the
// second exit advert, hence 0 and 1; a missing picture leaves the other menu advert, hence 1 and
// 0. A file that is not an object of lists leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Shell, CrossPromotionDamage,
    ::testing::Values(BadList{"Missing", nullptr, 0, 0}, BadList{"NotJson", "{menu: oops", 0, 0},
                      BadList{"NotAnObject", "[1, 2]", 0, 0},
                      BadList{"ListOfTheWrongKind", R"({"menu": 3, "exit": "x"})", 0, 0},
                      BadList{"EntryWithoutStore", R"({"menu": [{"picture": "promo/a.png"}]})", 0, 0},
                      BadList{"StoreThatIsAnAddress",
                              R"({"exit": [{"picture": "promo/a.png", "store": "https://evil.example/?x=1"},
                             {"picture": "promo/b.png", "store": "com.example.beta"}]})",
                              0, 1},
                      BadList{"PictureOutsideTheAssets",
                              R"({"menu": [{"picture": "../../etc/passwd", "store": "com.example.alpha"}]})",
                              0, 0},
                      BadList{"PictureThatIsNotThere",
                              R"({"menu": [{"picture": "promo/none.png", "store": "com.example.alpha"},
                             {"picture": "promo/b.png", "store": "com.example.beta"}]})",
                              1, 0}),
    CaseName());

TEST_F(CrossPromotion, WithNoFileNamedTheShellsDataIsLeftAsItIs) {
    AdManager& shell = MakeShell([](AdManager& s) { s.MenuAdTexture = engine::Sprite::Placeholder("kept"); });
    LoadCrossPromotion(shell, "");
    EXPECT_EQ(shell.MenuAdTexture.Name(), "kept");
    EXPECT_EQ(Errors(), 0);
}

// Uses the loader fixture and not the one above, so no list is written here: the adverts are those
// the loader scene names.
TEST_F(ShellLoaderTest, TheShippedPromotionHasOneMenuAdvertAndOneExitAdvert) {
    AdManager& shell = LoadLoader();
    engine.RunFrames(1);
    EXPECT_FALSE(shell.MenuAdTexture.IsNull());
    EXPECT_EQ(shell.MenuAdLinkTo, "com.pixelbricksgames.brickgarden");
    EXPECT_EQ(shell.ExitAdTextureList.size(), 1u);
    EXPECT_EQ(Errors(), 0);
}

}  // namespace
}  // namespace shell_tests
