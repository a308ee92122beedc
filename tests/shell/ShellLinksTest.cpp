/*
 * Checks that the shell's link methods hand the right web address to the device, and that its two
 * log-only advert requests just write a line. A recording link opener keeps the addresses instead
 * of opening them. The table pairs an address field with the method that opens it, so one test
 * body serves all the links; further tests cover an unset address and the addresses authored in
 * the loader scene.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

using engine::LogLevel;

// The two member pointers choose the field to fill and the method to call on whichever shell the
// test starts. authored is what the field holds, opened is what the device must receive.
struct LinkCase {
    const char* name;
    engine::WebAddress AdManager::*address;
    void (AdManager::*open)();
    const char* authored;
    const char* opened;
};

void PrintTo(const LinkCase& c, std::ostream* out) {
    *out << c.name;
}

class ShellLinks : public ShellTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(ShellLinks, OpenTheAuthoredAddressThroughTheDevice) {
    const LinkCase& c = GetParam();
    // The member access in c.address binds tighter than the .* operator, so this reads as
    // s.*(c.address). The call below needs its own parentheses, because a function call binds
    // tighter than .* too.
    AdManager& shell = StartedShell([&](AdManager& s) { s.*c.address = engine::WebAddress{c.authored}; });
    (shell.*c.open)();
    EXPECT_EQ(links->opened, std::vector<std::string>{c.opened});
}

// Most addresses pass through unchanged, even one with a query such as "?id=7".
// Call_YoutubeSubscribe adds sub_confirmation=1, joined by "?" to a plain address and by "&" to
// one that already has a query, as "?lang=en" shows.
INSTANTIATE_TEST_SUITE_P(
    Shell, ShellLinks,
    ::testing::Values(LinkCase{"MoreGames", &AdManager::MoreGamesLink, &AdManager::ShowMoreGames,
                               "https://store.example/dev?id=7", "https://store.example/dev?id=7"},
                      LinkCase{"FbLike", &AdManager::FbLikeLink, &AdManager::Call_FbLike,
                               "https://fb.example/bricks", "https://fb.example/bricks"},
                      LinkCase{"InstaFollow", &AdManager::InstaFollowLink, &AdManager::Call_InstaFollow,
                               "https://insta.example/bricks", "https://insta.example/bricks"},
                      LinkCase{"TwitterFollow", &AdManager::TwitterFollowLink, &AdManager::Call_TwitterFollow,
                               "https://birds.example/bricks", "https://birds.example/bricks"},
                      LinkCase{"YoutubeSubscribe", &AdManager::YoutubeChannelLink,
                               &AdManager::Call_YoutubeSubscribe, "https://video.example/@bricks",
                               "https://video.example/@bricks?sub_confirmation=1"},
                      LinkCase{"YoutubeSubscribeWithAQuery", &AdManager::YoutubeChannelLink,
                               &AdManager::Call_YoutubeSubscribe, "https://video.example/channel?lang=en",
                               "https://video.example/channel?lang=en&sub_confirmation=1"},
                      LinkCase{"PrivacyPolicy", &AdManager::PrivacyPolicyLink, &AdManager::Call_PrivacyPolicy,
                               "https://bricks.example/privacy", "https://bricks.example/privacy"},
                      LinkCase{"TermsNConditions", &AdManager::TermsNConditionsLink,
                               &AdManager::Call_TermsNConditions, "https://bricks.example/terms",
                               "https://bricks.example/terms"}),
    CaseName());

TEST_F(ShellTest, ALinkWithoutAnAddressOpensNothingAndSaysWhich) {
    AdManager& shell = StartedShell();
    // The error names the method called, which tells an author which field was left unset.
    shell.Call_YoutubeSubscribe();
    EXPECT_TRUE(links->opened.empty());
    EXPECT_EQ(log.Sink().Lines().back(),
              (engine::LogLine{LogLevel::Error,
                               "shell: Call_YoutubeSubscribe has no web address set on the AdManager"}));
}

TEST_F(ShellLoaderTest, TheLinkButtonsOpenThePublishersPagesAuthoredInTheLoaderScene) {
    AdManager& shell = LoadLoader();
    shell.ShowMoreGames();
    shell.Call_PrivacyPolicy();
    // The size is asserted because the lines below index the list. They compare with the shell's
    // own fields, so the addresses in the scene can be edited without touching this test.
    ASSERT_EQ(links->opened.size(), 2u);
    EXPECT_EQ(links->opened[0], shell.MoreGamesLink.url);
    EXPECT_EQ(links->opened[1], shell.PrivacyPolicyLink.url);
}

TEST_F(ShellTest, TheLogOnlyRequestsWriteTheAdvertIndex) {
    AdManager& shell = StartedShell();
    shell.RequestBannerAd();
    shell.RequestAd("unit-7");
    // Both requests write the same line, so two calls give a count of 2.
    EXPECT_EQ(Count("------- RequestAd AdIndexAtRAdsList=-1"), 2);
    EXPECT_EQ(log.Sink().Contains("unit-7"), false) << "the unit id stays out of the log";
}

}  // namespace
}  // namespace shell_tests
