/*
 * Drives the exit prompt through its buttons and the back key and checks what it shows, what it
 * does to game time and sound, and what it asks of the shell. The fixture assembles the prompt's
 * objects in code; a test may then start a shell with or without adverts, set the network state,
 * open the prompt and read the result. Time scale and master volume are global, so much of the
 * file is about saving them on opening and giving back the same values on closing. Links, quit
 * requests and log lines are recorded, which lets a test count them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include "game/state/GameEnums.h"
#include "platform/audio/Audio.h"
#include "platform/core/Object.h"
#include "platform/device/AppQuit.h"
#include "platform/input/BackKeyAnswer.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/log/LogSink.h"
#include "platform/ui/Image.h"
#include "popups/ExitPageHandler.h"
#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

using engine::Reachability;
using GameEnums = _0_Quarrion::Scripts::GameEnums;

// The three variants as the template lays them out, with two picture slots in each advert one.
class ExitPrompt : public ShellTest {
protected:
    ExitPrompt() {
        engine::Scene& scene = engine.GetScene();
        engine::Object& holder = scene.CreateObject("ExitPage", nullptr, true);
        landscape = &Child(holder, "ExitPage_LandScape");
        portrait = &Child(holder, "ExitPage_Portrait");
        noAd = &Child(holder, "ExitPage_NoAd");
        prompt = &holder.AddComponent<ExitPageHandler>();
        prompt->ExitPage_LandScape = landscape;
        prompt->ExitPage_Portrait = portrait;
        prompt->ExitPage_NoAd = noAd;
        for (int i = 0; i < 2; ++i) {
            prompt->ExitAdImg_Landscape.emplace_back(
                &Child(*landscape, "Slot").AddComponent<engine::Image>());
            prompt->ExitAdImg_Portrait.emplace_back(&Child(*portrait, "Slot").AddComponent<engine::Image>());
        }
        // The variants and picture slots are attached before this call, so the prompt has all its
        // references by the time its object counts as built.
        scene.FinishBuilding(holder);
        engine.AddSystem(input);
        // Both values are global and outlive a test, so they are set to 1 here and again in the
        // destructor.
        engine::Time::SetTimeScale(1.0f);
        engine::Audio::SetMasterVolume(1.0f);
    }
    // The input system is a member of this class and is destroyed before the engine in the base
    // class, so it has to be taken out of the engine first.
    ~ExitPrompt() override {
        engine.RemoveSystem(input);
        engine::Time::SetTimeScale(1.0f);
        engine::Audio::SetMasterVolume(1.0f);
    }
    engine::Object& Child(engine::Object& parent, const char* name) {
        return engine.GetScene().CreateObject(name, &parent.GetTransform(), true);
    }
    // A shell holding one exit advert (picture 0 present, picture 1 missing).
    AdManager& ShellWithAdverts(bool landscapeScreen = false) {
        // The two lists run in parallel: picture i belongs to link i. The second picture is an
        // empty sprite although its link is filled in.
        return StartedShell([landscapeScreen](AdManager& s) {
            s.ExitAdTextureList = {engine::Sprite::Placeholder("garden"), engine::Sprite()};
            s.ExitAdLinkToList = {"com.pixelbricksgames.brickgarden", "com.pixelbricksgames.other"};
            if (landscapeScreen) engine::Screen::SetSize(960, 540);
        });
    }
    void BackKey() {
        engine::Input::InjectBackKey();
        engine.RunFrames(1);
    }
    // Names the first active variant in this order, or "none" when all three are switched off.
    const char* Shown() const {
        if (landscape->ActiveSelf()) return "landscape";
        if (portrait->ActiveSelf()) return "portrait";
        if (noAd->ActiveSelf()) return "no advert";
        return "none";
    }
    bool SlotShown(std::vector<engine::Ref<engine::Image>>& slots, size_t i) {
        return slots[i]->GetObject().ActiveSelf();
    }

    engine::InputSystem input{false};
    // Stands in for the real quit call, so answering yes only adds to a counter.
    engine::ScopedDevice<engine::RecordingAppQuit> quit;
    engine::Object* landscape = nullptr;
    engine::Object* portrait = nullptr;
    engine::Object* noAd = nullptr;
    ExitPageHandler* prompt = nullptr;
};

// Building the prompt must register it as the shared instance without showing a variant.
TEST_F(ExitPrompt, WaitsClosed) {
    EXPECT_EQ(ExitPageHandler::Instance.Get(), prompt);
    EXPECT_STREQ(Shown(), "none");
    EXPECT_FALSE(prompt->IsExitPageOpened);
}

struct VariantCase {
    const char* name;
    bool adverts;
    bool landscapeScreen;
    Reachability network;
    const char* shown;
    float timeScale;  // while open
};

void PrintTo(const VariantCase& c, std::ostream* out) {
    *out << c.name;
}

class ExitPromptVariants : public ExitPrompt, public ::testing::WithParamInterface<VariantCase> {
protected:
    // Sets the network state before the shell starts and turns the screen to 960x540 for landscape
    // cases, with or without adverts.
    AdManager& ShellOfTheCase() {
        const VariantCase& c = GetParam();
        network->reachability = c.network;
        if (c.adverts) return ShellWithAdverts(c.landscapeScreen);
        return StartedShell([&c](AdManager&) {
            if (c.landscapeScreen) engine::Screen::SetSize(960, 540);
        });
    }
};

TEST_P(ExitPromptVariants, ChosenByReachabilityAdvertsAndScreen) {
    const VariantCase& c = GetParam();
    ShellOfTheCase();
    prompt->Open();
    EXPECT_STREQ(Shown(), c.shown);
    EXPECT_TRUE(prompt->IsExitPageOpened);
    EXPECT_EQ(engine::Audio::MasterVolume(), 0.0f) << "the prompt is always silent";
    // Outside a level the advert variants leave time running at 1 and the one without adverts
    // stops it at 0; the sound is muted in both.
    EXPECT_EQ(engine::Time::TimeScale(), c.timeScale);
    EXPECT_NE(prompt->OpenVariant(), nullptr);
}

// Over a level being played every variant holds the game still, and closing lets it run on.
TEST_P(ExitPromptVariants, OverALevelEveryVariantStopsGameTime) {
    AdManager& shell = ShellOfTheCase();
    // Tells the shell that a level is being played. From then on the advert variants must stop
    // time too, which the case's own timeScale does not describe.
    shell.RunActions(AdManager::PageType::InGame, 1);
    prompt->Open();
    EXPECT_STREQ(Shown(), GetParam().shown);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    prompt->Close();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    // The second round checks that the no button lets time run again just as Close does, and that
    // the prompt can be opened again.
    prompt->Open();
    prompt->NoClick();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

const auto kLan = Reachability::ReachableViaLocalAreaNetwork;
const auto kData = Reachability::ReachableViaCarrierDataNetwork;
const auto kOffline = Reachability::NotReachable;

// The network decides first: offline gives the variant without adverts even when adverts exist,
// whatever the screen. Online with adverts, the screen's shape picks landscape or portrait, and
// mobile data counts as online like a local network.
INSTANTIATE_TEST_SUITE_P(
    Popups, ExitPromptVariants,
    ::testing::Values(VariantCase{"PortraitWithAdverts", true, false, kLan, "portrait", 1.0f},
                      VariantCase{"PortraitOverMobileData", true, false, kData, "portrait", 1.0f},
                      VariantCase{"LandscapeWithAdverts", true, true, kLan, "landscape", 1.0f},
                      VariantCase{"OfflineWithAdverts", true, false, kOffline, "no advert", 0.0f},
                      VariantCase{"LandscapeOffline", true, true, kOffline, "no advert", 0.0f},
                      VariantCase{"OnlineWithoutAdverts", false, false, kLan, "no advert", 0.0f}),
    CaseName());

// No shell is started in this test, so the prompt has to cope with there being none to ask for
// adverts.
TEST_F(ExitPrompt, WithoutAShellItAsksWithoutAdverts) {
    prompt->Open();
    EXPECT_STREQ(Shown(), "no advert");
}

TEST_F(ExitPrompt, OnlyTheAdvertsWithAPictureGetASlot) {
    ShellWithAdverts();
    prompt->Open();
    EXPECT_TRUE(SlotShown(prompt->ExitAdImg_Portrait, 0));
    // The second advert has a link but no picture, so its slot must be off; an empty frame would
    // show otherwise.
    EXPECT_FALSE(SlotShown(prompt->ExitAdImg_Portrait, 1));
    EXPECT_EQ(prompt->ExitAdImg_Portrait[0]->sprite.Name(), "garden");
    // The log must report the first advert as shown once and the second as not shown once, with no
    // line claiming the second was shown.
    EXPECT_EQ(Count("Exit 1111111=1"), 1);
    EXPECT_EQ(Count("Exit 22222=0"), 1);
    EXPECT_EQ(Count("Exit 22222=1"), 0);
}

TEST_F(ExitPrompt, AnAdvertOpensItsStorePageAndThePromptStays) {
    ShellWithAdverts();
    prompt->Open();
    prompt->ExitAdClick(0);
    // The advert list holds a package id, and the opened address is the store's page for that id.
    ASSERT_EQ(links->opened.size(), 1u);
    EXPECT_EQ(links->opened[0],
              "https://play.google.com/store/apps/details?id=com.pixelbricksgames.brickgarden");
    EXPECT_TRUE(prompt->IsExitPageOpened);
}

TEST_F(ExitPrompt, AnAdvertIndexOutsideTheListOpensNothing) {
    ShellWithAdverts();
    prompt->Open();
    // The list has two entries, so valid indexes are 0 and 1; 2 is the first one past the end.
    for (int index : {-1, 2, 99}) prompt->ExitAdClick(index);
    EXPECT_TRUE(links->opened.empty());
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Error, "exit prompt: there is no exit advert 2"));
}

// This shell has no exit adverts, so the variant without them opens and time stops along with the
// sound.
TEST_F(ExitPrompt, TheBackKeyOpensItMutedAndASecondBackKeyRestoresTheSound) {
    StartedShell();
    BackKey();
    EXPECT_TRUE(prompt->IsExitPageOpened);
    EXPECT_EQ(engine::Audio::MasterVolume(), 0.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    BackKey();
    EXPECT_FALSE(prompt->IsExitPageOpened);
    EXPECT_STREQ(Shown(), "none");
    EXPECT_EQ(engine::Audio::MasterVolume(), 1.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(ExitPrompt, APageThatAnswersTheBackKeyItselfKeepsThePromptClosedAndAnOpenPromptClosesFirst) {
    StartedShell();
    int answered = 0;
    // While held, the page's callback takes the back key in place of the prompt.
    engine::BackKeyAnswer page([&answered] { ++answered; });
    page.Hold();
    BackKey();
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(prompt->IsExitPageOpened);
    EXPECT_STREQ(Shown(), "none");
    EXPECT_EQ(engine::Audio::MasterVolume(), 1.0f);

    // A prompt already open (opened before the page showed) takes the next back key to close.
    prompt->Open();
    // An open prompt comes before the page: the key closes it and the page's count stays at 1.
    BackKey();
    EXPECT_FALSE(prompt->IsExitPageOpened);
    EXPECT_EQ(answered, 1);

    // Once the page lets go, the same key opens the prompt again.
    page.Release();
    BackKey();
    EXPECT_TRUE(prompt->IsExitPageOpened) << "every other page keeps the prompt";
    EXPECT_EQ(answered, 1);
}

// The sound is already off when the prompt opens, so closing must bring back 0 and not a fixed
// full volume, while time still returns to 1.
TEST_F(ExitPrompt, WithTheSoundSettingOffClosingLeavesTheGameSilent) {
    GameEnums::Sound(0);
    engine::Audio::SetMasterVolume(0.0f);
    prompt->Open();
    prompt->Close();
    EXPECT_EQ(engine::Audio::MasterVolume(), 0.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Closing has to restore the values found on opening. Here both are 0, so a prompt that simply set
// them to 1 would wake the paused game.
TEST_F(ExitPrompt, AGamePausedUnderThePromptStaysPausedOnCloseAndOnNo) {
    StartedShell();
    // Lambdas rather than member-function pointers: GCC's undefined-behaviour checker misreads those.
    const std::function<void()> answers[] = {[this] { prompt->Close(); }, [this] { prompt->NoClick(); }};
    for (const auto& answer : answers) {
        // The pause page: time scale 0 and silence.
        engine::Time::SetTimeScale(0.0f);
        engine::Audio::SetMasterVolume(0.0f);
        prompt->Open();
        answer();
        EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
        EXPECT_EQ(engine::Audio::MasterVolume(), 0.0f);
    }
}

TEST_F(ExitPrompt, BackKeysWhileThePromptsOwnPauseHoldsNeverWakeAPausedGame) {
    ShellWithAdverts();
    network->reachability = kOffline;  // the no-advert variant, which pauses
    engine::Time::SetTimeScale(0.0f);  // under it, the game's pause page
    engine::Audio::SetMasterVolume(0.0f);
    // The keys open, close, open and close, so an even count ends with the prompt closed after two
    // full rounds of saving and restoring.
    for (int i = 0; i < 4; ++i) BackKey();
    EXPECT_FALSE(prompt->IsExitPageOpened);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(engine::Audio::MasterVolume(), 0.0f);
    // With nothing open there is nothing to restore, so neither call may touch the paused time
    // scale.
    prompt->Close();  // a stray close of a closed prompt
    prompt->NoClick();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

// After the first Open time and volume are both 0. If the second Open saved them again, Close
// would restore 0 and the game would stay stopped and silent.
TEST_F(ExitPrompt, OpeningTwiceKeepsWhatWasThereFirst) {
    prompt->Open();
    prompt->Open();
    prompt->Close();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Audio::MasterVolume(), 1.0f);
}

// Notes the game's time scale and volume when the shell logs the exit action.
class ActionWitness : public engine::LogSink {
public:
    // Runs while the shell is still writing the line, so it catches the global values at that very
    // moment; other lines are ignored.
    void Write(engine::LogLevel, std::string_view text) override {
        if (text.find("ActionType=Exit_NoButtonClick") == std::string_view::npos) return;
        seen = true;
        timeScale = engine::Time::TimeScale();
        volume = engine::Audio::MasterVolume();
    }
    bool seen = false;
    // Neither value can be -1 in play, so a witness that saw nothing cannot be taken for one that
    // saw 0.
    float timeScale = -1;
    float volume = -1;
};

TEST_F(ExitPrompt, NoLetsTheShellRunItsExitActionBeforeTimeAndSoundResume) {
    // With this flag on, the shell shows an interstitial as part of the exit action, which the log
    // count below confirms.
    StartedShell([](AdManager& s) { s.Interstitial_Exit_NoButtonClick = true; });
    auto witness = std::make_shared<ActionWitness>();
    engine::Log::AddSink(witness);
    prompt->Open();
    prompt->NoClick();
    // Removed before the first ASSERT, which would leave the test early and keep the sink
    // installed for later tests.
    engine::Log::RemoveSink(*witness);
    ASSERT_TRUE(witness->seen);
    // Both are still 0 when the action is logged and 1 after NoClick returns, so the order is the
    // shell's action first, then time and sound.
    EXPECT_EQ(witness->timeScale, 0.0f);
    EXPECT_EQ(witness->volume, 0.0f);
    EXPECT_EQ(Count("----- Show Admobe Interstitial Ad"), 1);
    EXPECT_FALSE(prompt->IsExitPageOpened);
    EXPECT_STREQ(Shown(), "none");
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(engine::Audio::MasterVolume(), 1.0f);
}

TEST_F(ExitPrompt, YesAsksTheAppToQuit) {
    prompt->Open();
    // Opening the prompt must not ask for a quit by itself; only the yes button does, and once.
    EXPECT_FALSE(quit->QuitRequested());
    prompt->YesClick();
    EXPECT_EQ(quit->requests, 1);
}

}  // namespace
}  // namespace shell_tests
