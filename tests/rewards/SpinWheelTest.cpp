/*
 * Takes the prize wheel page from a spin to its payout, across page reloads, hidden pages and bad
 * stored data. A press draws the prize, writes it to the store and starts the wheel; when the
 * wheel stops, the prize is paid and the stored copy cleared. A page that starts with a prize in
 * the store settles it at once, so tests of that path set up the store, or destroy a page in
 * mid-turn, before they call MakePage. The static isSpinWheelDone outlives a page, and setting it
 * to false stands for a new run of the app.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "game/state/GameEnums.h"
#include "platform/core/Object.h"
#include "platform/prefs/CommitRecorder.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/ScopedPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/widgets/PrizeWheel.h"
#include "rewards/SpinWheel.h"
#include "shell/ShellTest.h"

namespace rewards_tests {
namespace {

using _0_Quarrion::Scripts::GameEnums;
using _0_Quarrion::Scripts::SpinWheel;

// The spin page built in code: the page (with the wheel and the two buttons and the reward panel),
// and the SpinWheel on an object of its own that stays active.
class SpinWheelTest : public shell_tests::ShellTest {
protected:
    // The statics last as long as the process, so without this reset a spin in one test would cost
    // the next one its free spin.
    SpinWheelTest() {
        SpinWheel::isSpinWheelDone = false;
        SpinWheel::spinsStarted = 0;
    }
    // Clears the flag once more for tests of other fixtures that run later in the same process.
    ~SpinWheelTest() override { SpinWheel::isSpinWheelDone = false; }

    // Builds a page and points the fixture's members at its parts. With a single piece the draw is
    // certain, so no random source needs fixing. A stored prize is paid or dropped before this
    // returns.
    SpinWheel& MakePage(engine::PrizePiece piece = {"star", -1, "Stars", 25, 1},
                        std::optional<engine::PrizePiece> another = {}) {
        auto& scene = engine.GetScene();
        page = &scene.CreateObject("SpinWheelPage");
        wheel = &scene.CreateObject("Wheel", &page->GetTransform()).AddComponent<engine::PrizeWheel>();
        wheel->pieces = {piece};
        if (another) wheel->pieces.push_back(*another);
        // The tests count on these two seconds: 1.0 s is in mid-turn and 2.1 s is just past the
        // stop.
        wheel->duration = 2.0f;
        spin = &scene.CreateObject("SpinBtn", &page->GetTransform()).AddComponent<engine::Button>();
        // SpinColor reads this image, which the page tints grey while the button cannot be
        // pressed.
        spin->GetObject().AddComponent<engine::Image>();
        video =
            &scene.CreateObject("WatchVideoSpinBtn", &page->GetTransform()).AddComponent<engine::Button>();
        panel = &scene.CreateObject("RewardPanel", &page->GetTransform());
        img = &scene.CreateObject("Img", &panel->GetTransform()).AddComponent<engine::Image>();
        txt = &scene.CreateObject("Txt", &panel->GetTransform()).AddComponent<engine::Text>();
        title = &scene.CreateObject("Title", &panel->GetTransform()).AddComponent<engine::Text>();
        title->text = "You Won!";
        collect = &scene.CreateObject("Label", &panel->GetTransform()).AddComponent<engine::Text>();
        collect->text = "Collect";
        engine::Object& holder = scene.CreateObject("SpinWheelManager", nullptr, true);
        // From here on the local name hides the member page, which still points at the page
        // object. The component sits on the separate holder, so it stays active when that object
        // is hidden.
        SpinWheel& page = holder.AddComponent<SpinWheel>();
        page.wheel = wheel;
        page.spinButton = spin;
        page.watchVideoButton = video;
        page.rewardPanel = panel;
        page.img = img;
        page.txt = txt;
        page.title = title;
        page.collectLabel = collect;
        page.emptyTitle = "No luck!";
        page.emptyButtonText = "OK";
        // Comes after the wiring, since the start that follows already needs the panel and the
        // pieces to settle a waiting prize.
        scene.FinishBuilding(holder);
        engine.RunFrames(1);
        return page;
    }
    void RunSeconds(double seconds) { RunUntil(engine::Time::GameTime() + seconds); }
    // Destroys the page's objects, as a reload of the game scene does.
    void Reload(SpinWheel& current) {
        engine.GetScene().Destroy(current.GetObject());
        // The page and the holder are separate roots, so destroying one leaves the other; both
        // have to go.
        engine.GetScene().Destroy(*page);
        // The frame completes the destruction before a test builds the next page. The statics and
        // the store are left as they were, which is what the reload tests rely on.
        engine.RunFrames(1);
    }

    bool SpinShown() const { return spin->GetObject().ActiveSelf(); }
    // Not the same as SpinShown: while the wheel turns and while the reward panel is up, the
    // button is visible but cannot be pressed.
    bool SpinPressable() const { return spin->interactable; }
    engine::Color SpinColor() const { return spin->GetObject().GetComponent<engine::Image>()->color; }
    bool VideoShown() const { return video->GetObject().ActiveSelf(); }
    bool PanelShown() const { return panel->ActiveSelf(); }
    static int Stars() { return GameEnums::StarsCount(); }

    // These point at objects the scene owns. They are null until MakePage, and after Reload they
    // must not be used until MakePage has set them again.
    engine::Object* page = nullptr;
    engine::PrizeWheel* wheel = nullptr;
    engine::Button* spin = nullptr;
    engine::Button* video = nullptr;
    engine::Object* panel = nullptr;
    engine::Image* img = nullptr;
    engine::Text* txt = nullptr;
    engine::Text* title = nullptr;
    engine::Text* collect = nullptr;
    AdManager& shell = StartedShell();
};

TEST_F(SpinWheelTest, TheFreeSpinTurnsGreysTheButtonAndPaysWhenTheWheelStops) {
    SpinWheel& wheelPage = MakePage();
    EXPECT_TRUE(SpinShown());
    EXPECT_TRUE(SpinPressable());
    EXPECT_FALSE(VideoShown());
    EXPECT_FALSE(PanelShown());

    wheelPage.SpinButtonPressed();
    // The free spin counts as used at the press and not at the stop, so reloading in mid-turn does
    // not win it back.
    EXPECT_TRUE(SpinWheel::isSpinWheelDone);
    EXPECT_EQ(Count("Spin Started"), 1);
    EXPECT_FALSE(SpinPressable());
    EXPECT_EQ(SpinColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1}));
    RunSeconds(1.0);
    EXPECT_EQ(Stars(), 0) << "not before the wheel stops";
    // 1.0 s and 1.1 s make 2.1 s, just past the two-second turn.
    RunSeconds(1.1);
    EXPECT_EQ(Stars(), 25);
    EXPECT_EQ(Count("Spin end :"), 1);
    EXPECT_EQ(Count("Label   : Stars"), 1);
    EXPECT_EQ(Count("Amount  : 25"), 1);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(txt->text, "25");
    EXPECT_EQ(img->sprite.Name(), "star");
    // The spin button stays, greyed, behind the panel; ClosePanel is what swaps it for the video
    // button.
    EXPECT_TRUE(SpinShown());
    EXPECT_FALSE(SpinPressable());
    EXPECT_EQ(engine::Prefs::Active().GetString(SpinWheel::kPendingPrizeKey), "");

    wheelPage.ClosePanel();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(SpinShown());
    EXPECT_TRUE(VideoShown());
    EXPECT_EQ(Stars(), 25) << "paid once";
}

// The drawn prize waits in the store until it is paid; clearing it and paying it are one commit.
TEST_F(SpinWheelTest, TheWaitingPrizeIsClearedAndPaidInOneCommit) {
    // Installed before the page is built, so that the press and the payout both go through the
    // recorder.
    engine::ScopedPrefs recorded(std::make_unique<engine::testing::CommitRecorder>());
    auto& store = static_cast<engine::testing::CommitRecorder&>(recorded.Installed());
    SpinWheel& wheelPage = MakePage();
    wheelPage.SpinButtonPressed();
    EXPECT_NE(store.GetString(SpinWheel::kPendingPrizeKey), "");
    // Forgets the commit that stored the prize at the press; what remains to judge is the one made
    // when the wheel stops. Were clearing and paying split, a kill between them could lose the
    // prize or pay it twice.
    store.Forget();
    RunSeconds(2.1);
    EXPECT_EQ(Stars(), 25);
    EXPECT_TRUE(store.OneCommitWrote({SpinWheel::kPendingPrizeKey, "starsCount"}));
}

TEST_F(SpinWheelTest, AWatchedVideoEarnsAnotherSpinAndAFailedOneNothing) {
    SpinWheel& wheelPage = MakePage();
    wheelPage.SpinButtonPressed();
    RunSeconds(2.1);
    wheelPage.ClosePanel();

    wheelPage.OnWatchVideo();
    // A failed video leaves the buttons as they were, so the player can ask for another straight
    // away.
    shell.VideoWatchedSuccessfully(false);
    EXPECT_TRUE(VideoShown());
    EXPECT_FALSE(SpinShown());

    wheelPage.OnWatchVideo();
    shell.VideoWatchedSuccessfully(true);
    EXPECT_FALSE(VideoShown());
    EXPECT_TRUE(SpinShown());
    EXPECT_TRUE(SpinPressable());
    EXPECT_EQ(SpinColor(), (engine::Color{1, 1, 1, 1}));
    wheelPage.SpinButtonPressed();
    RunSeconds(2.1);
    // 25 from the free spin and 25 from the earned one.
    EXPECT_EQ(Stars(), 50);
    EXPECT_EQ(SpinWheel::spinsStarted, 2);
}

TEST_F(SpinWheelTest, AfterAReloadOnlyTheVideoIsOfferedAndANewRunSpinsFreeAgain) {
    SpinWheel& first = MakePage();
    first.SpinButtonPressed();
    RunSeconds(2.1);
    first.ClosePanel();
    Reload(first);

    MakePage();
    EXPECT_FALSE(SpinShown());
    EXPECT_TRUE(VideoShown());
    EXPECT_FALSE(PanelShown());

    // The second page's reference was not kept, so it is reached through the static instance.
    Reload(*SpinWheel::instance);
    SpinWheel::isSpinWheelDone = false;  // the app was started again
    MakePage();
    EXPECT_TRUE(SpinShown());
    EXPECT_TRUE(SpinPressable());
    EXPECT_FALSE(VideoShown());
}

TEST_F(SpinWheelTest, AReloadWhileTheWheelTurnsKeepsThePrizeItDrew) {
    SpinWheel& first = MakePage({"diamond", -1, "Diamonds", 50, 1});
    first.SpinButtonPressed();
    RunSeconds(1.0);
    // Halfway through the turn: the prize is drawn and stored but not yet paid.
    Reload(first);
    EXPECT_EQ(GameEnums::DiamondsCount(), 0);

    // Whatever piece the wheel shows now, the drawn prize is paid.
    MakePage({"star", -1, "Stars", 10, 1}, engine::PrizePiece{"diamond", -1, "Diamonds", 50, 1});
    // Paid by MakePage alone, with no press. The stored label and amount match the second piece,
    // so 50 diamonds are given and the 10 stars of the first piece are not.
    EXPECT_EQ(GameEnums::DiamondsCount(), 50);
    EXPECT_EQ(Stars(), 0);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(txt->text, "50");
    EXPECT_EQ(img->sprite.Name(), "diamond");
    EXPECT_FALSE(SpinPressable());
    SpinWheel::instance->ClosePanel();
    EXPECT_TRUE(VideoShown());

    Reload(*SpinWheel::instance);
    // The store was cleared with the payment, so a third page finds nothing to pay.
    MakePage();
    EXPECT_EQ(GameEnums::DiamondsCount(), 50) << "paid once";
}

// A piece of a negative amount (a wheel built in code; scene files refuse it at load) takes nothing.
TEST_F(SpinWheelTest, ANegativePrizeTakesNothing) {
    GameEnums::StarsCount(600);
    // Added as it stands, this piece would leave 600 - 500 = 100 stars.
    SpinWheel& page = MakePage({"star", -1, "Stars", -500, 1});
    page.SpinButtonPressed();
    RunSeconds(2.1);
    EXPECT_EQ(Stars(), 600);
    EXPECT_EQ(Count("prize: -500 Stars would take from the player; nothing is paid"), 1);
}

// A stored prize no piece of the wheel pays (edited, or left by other wheel data) is dropped with
// an error line, never paid: neither -500 stars taken nor 99,999 keys given.
TEST_F(SpinWheelTest, AStoredPrizeNoPieceOfTheWheelPaysIsDropped) {
    GameEnums::StarsCount(600);
    GameEnums::KeysCount(1);
    // Three ways to miss the pieces: a negative amount, a known label with a huge amount, and an
    // amount off by one, 26 where the wheel pays 25. Label and amount must both match the same
    // piece.
    for (const char* stored :
         {R"({"label": "Stars", "amount": -500})", R"({"label": "Keys", "amount": 99999})",
          R"({"label": "Stars", "amount": 26})"}) {
        // Written before MakePage, because the page looks at the store when it starts.
        engine::Prefs::Active().SetString(SpinWheel::kPendingPrizeKey, stored);
        SpinWheel& page = MakePage({"star", -1, "Stars", 25, 1}, engine::PrizePiece{"key", -1, "Keys", 1, 1});
        EXPECT_EQ(Stars(), 600) << stored;
        EXPECT_EQ(GameEnums::KeysCount(), 1) << stored;
        EXPECT_FALSE(PanelShown());
        EXPECT_EQ(engine::Prefs::Active().GetString(SpinWheel::kPendingPrizeKey), "");
        // The line quotes the stored text, so each round counts its own message and not those of
        // earlier rounds.
        EXPECT_EQ(Count(std::string("spin wheel: the stored prize \"") + stored +
                        "\" is not one the wheel's pieces pay; it is dropped"),
                  1);
        Reload(page);
    }
}

TEST_F(SpinWheelTest, LeavingThePageWhileTheWheelTurnsPaysWhenItStopsOnReturn) {
    SpinWheel& wheelPage = MakePage();
    wheelPage.SpinButtonPressed();
    RunSeconds(1.0);
    page->SetActive(false);
    // The wheel stands still while its page is hidden: these five seconds do not count, and 1.0 s
    // before plus 1.1 s after complete the turn.
    RunSeconds(5.0);
    EXPECT_EQ(Stars(), 0);
    page->SetActive(true);
    RunSeconds(1.1);
    EXPECT_EQ(Stars(), 25);
    EXPECT_TRUE(PanelShown());
}

TEST_F(SpinWheelTest, KeysHaveNoLimitOtherLabelsPayNothingAndCountersSaturate) {
    GameEnums::KeysCount(3);
    SpinWheel& keys = MakePage({"key", -1, "Keys", 2, 1});
    keys.SpinButtonPressed();
    RunSeconds(2.1);
    EXPECT_EQ(GameEnums::KeysCount(), 5);
    Reload(keys);

    // Gives the next page a free spin; with the flag left on it would offer just the video.
    SpinWheel::isSpinWheelDone = false;
    SpinWheel& nothing = MakePage({"star_empty", -1, "Nothing", 0, 1});
    nothing.SpinButtonPressed();
    RunSeconds(2.1);
    EXPECT_EQ(Stars(), 0);
    EXPECT_EQ(GameEnums::KeysCount(), 5);
    // A piece worth nothing still ends the spin with the panel, showing 0.
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(txt->text, "0");
    Reload(nothing);

    SpinWheel::isSpinWheelDone = false;
    // Leaves room for 5 stars, so a prize of 25 has to stop at the maximum and not wrap round.
    GameEnums::StarsCount(std::numeric_limits<int>::max() - 5);
    SpinWheel& big = MakePage();
    big.SpinButtonPressed();
    RunSeconds(2.1);
    EXPECT_EQ(Stars(), std::numeric_limits<int>::max());
}

// The blank piece is no win: the panel says so and offers no collecting; the next prize is a win
// again, under the heading and button as laid out.
TEST_F(SpinWheelTest, TheBlankPieceIsNotAnnouncedAsAWin) {
    SpinWheel& blank = MakePage({"star_empty", -1, "Nothing", 0, 1});
    blank.SpinButtonPressed();
    RunSeconds(2.1);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(txt->text, "0");
    EXPECT_EQ(title->text, "No luck!");
    EXPECT_EQ(collect->text, "OK");
    blank.ClosePanel();
    // Called directly in place of a watched video, to earn the second spin.
    blank.ExtraSpinSuccessEvent();
    // The pieces are changed on the same page, so the test sees the heading and button text come
    // back after the blank piece replaced them.
    wheel->pieces = {{"star", -1, "Stars", 25, 1}};
    blank.SpinButtonPressed();
    RunSeconds(2.1);
    ASSERT_TRUE(PanelShown());
    EXPECT_EQ(txt->text, "25");
    EXPECT_EQ(title->text, "You Won!");
    EXPECT_EQ(collect->text, "Collect");
}

TEST_F(SpinWheelTest, ADamagedStoredPrizeIsReportedAndDropped) {
    // Text that does not parse must not stop the page from starting: it is logged and cleared, and
    // neither a payment nor a panel follows.
    engine::Prefs::Active().SetString(SpinWheel::kPendingPrizeKey, "{not json");
    MakePage();
    EXPECT_EQ(Stars(), 0);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(engine::Prefs::Active().GetString(SpinWheel::kPendingPrizeKey), "");
    EXPECT_EQ(Count("spin wheel: the stored prize \"{not json\" cannot be read; it is dropped"), 1);
}

}  // namespace
}  // namespace rewards_tests
