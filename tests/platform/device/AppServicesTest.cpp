/*
 * Checks how the app's identity is read from a JSON file and how a store page is opened for a
 * package identifier. Reading never throws here: bad or absent content gives empty answers and
 * logged errors. The store hands its address to the active LinkOpener, which a recording one
 * replaces so the test can see what would have been opened.
 */
#include <gtest/gtest.h>

#include "platform/device/AppIdentity.h"
#include "platform/device/RecordingDevices.h"
#include "platform/device/StorePage.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/prefs/TempFolder.h"

namespace engine {
namespace {

TEST(AppIdentity, PackageIdentifiersAreDottedNamesOfLettersDigitsAndUnderscores) {
    // There must be at least two parts joined by dots, each starting with a letter. "game" has one
    // part, "com..game" has an empty one and "com.1game" has one that starts with a digit; letters
    // outside ASCII are refused too.
    for (const char* good : {"com.example.game", "a.b", "com.pixel_bricks.game2", "org.A1.B_2"}) {
        EXPECT_TRUE(AppIdentity::IsPackageIdentifier(good)) << good;
    }
    for (const char* bad : {"", "game", ".com.game", "com.game.", "com..game", "com.1game", "com.ga me",
                            "https://evil.example", "com.game&x=1", "com.game/../x", "com.gäme"}) {
        EXPECT_FALSE(AppIdentity::IsPackageIdentifier(bad)) << bad;
    }
}

TEST(AppIdentity, TheDesktopReadsTheAuthoredFile) {
    testing::TempFolder folder;
    testing::WriteBytes(folder.Path() / "app.json",
                        R"({"identifier": "com.example.game", "productName": "Game"})");
    auto app = AppIdentity::FromFile(folder.Path() / "app.json");
    EXPECT_EQ(app->Identifier(), "com.example.game");
    EXPECT_EQ(app->ProductName(), "Game");
}

TEST(AppIdentity, ABrokenFileIsReportedByNameAndAnswersNothing) {
    ScopedLogCapture log;
    testing::TempFolder folder;
    // The first text is not JSON at all; the second parses, but holds an identifier with spaces
    // and a number for the name.
    for (const char* text : {"oops", R"({"identifier": "not an id", "productName": 5})"}) {
        testing::WriteBytes(folder.Path() / "app.json", text);
        auto app = AppIdentity::FromFile(folder.Path() / "app.json");
        EXPECT_EQ(app->Identifier(), "") << text;
    }
    auto missing = AppIdentity::FromFile(folder.Path() / "none.json");
    EXPECT_EQ(missing->ProductName(), "");
    for (const auto& line : log.Sink().Texts(LogLevel::Error))
        EXPECT_NE(line.find(".json"), std::string::npos) << line;
    // Two broken texts and one absent file give at least three errors. The count is open upwards
    // because the second text has two wrong values.
    EXPECT_GE(log.Sink().Texts(LogLevel::Error).size(), 3u);
}

TEST(AppIdentity, TheShippedGameHasAnIdentityAndAName) {
    // The folder comes from the PB_SOURCE_ASSETS macro, so this reads a real asset and not a
    // scratch file.
    auto app = AppIdentity::FromFile(std::filesystem::path(PB_SOURCE_ASSETS) / "app.json");
    EXPECT_TRUE(AppIdentity::IsPackageIdentifier(app->Identifier()));
    EXPECT_EQ(app->ProductName(), "Pixel Bricks");
}

TEST(StorePage, OpensTheStoresPageOfAnIdentifierAndNothingForAnythingElse) {
    ScopedLogCapture log;
    // Has to be in place before the first Open, or the request would go to the regular opener.
    ScopedDevice<RecordingLinkOpener> links;
    StorePage& store = StorePage::Active();
    EXPECT_TRUE(store.Open("com.example.game"));
    EXPECT_FALSE(store.Open("https://evil.example/?id=com.example.game"));
    EXPECT_FALSE(store.Open(""));
    ASSERT_EQ(links->opened.size(), 1u);
    EXPECT_EQ(links->opened[0], "https://play.google.com/store/apps/details?id=com.example.game");
    EXPECT_EQ(store.WebAddress("x y"), "");
    // One error for each refusal: the full address, the empty text and "x y", which was refused by
    // WebAddress without an attempt to open it.
    EXPECT_EQ(log.Sink().Texts(LogLevel::Error).size(), 3u);
}

}  // namespace
}  // namespace engine
