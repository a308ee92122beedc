#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "app/MediaSystems.h"
#include "app/Report.h"
#include "game/level/LevelCode.h"
#include "game/level/LevelPictures.h"
#include "maker/MyLevels.h"
#include "maker/MyLevelsList.h"
#include "platform/core/AssetPath.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/SceneLoader.h"
#include "platform/device/AppQuit.h"
#include "platform/device/DataFolder.h"
#include "platform/device/LocalClock.h"
#include "platform/device/LocalNotificationService.h"
#include "platform/device/RecordingDevices.h"
#include "platform/device/RewardedVideoService.h"
#include "platform/log/ConsoleSink.h"
#include "platform/log/FileSink.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/random/Random.h"
#include "platform/render/Screen.h"
#include "platform/render/SdlRenderer.h"
#include "platform/time/Time.h"
#include "popups/ToastHandler.h"
#include "shell/AdManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kFrameRateLabel = "FpsCanvas/FPSLabel";
// Where the player's progress lives without --data-dir; every saved game so far is there.
constexpr const char* kPublisher = "Quarrion";
constexpr const char* kDataFolderName = "PixelBricks";

// The shell's one video slot, as the desktop advert service sees it.
engine::RewardedVideoSlot ShellVideoSlot() {
    return {[] { return AdManager::Instance && AdManager::Instance->RewardSuccessEvent; },
            [](bool rewarded) {
                if (AdManager::Instance) AdManager::Instance->VideoWatchedSuccessfully(rewarded);
            }};
}

// Longest sleep of an idle window: the engine counts at most 0.25 s of game time per frame, so a
// longer sleep would make game-time waits (delayed calls, routines) run late against the clock.
constexpr double kIdleWaitSeconds = 0.2;

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::vector<std::string> ReadBuildList() {
    auto document =
        engine::SceneLoader::ReadJsonFile(engine::AssetPath::Resolve("scenes/build.json").string());
    if (!document.contains("scenes") || !document["scenes"].is_array()) {
        throw engine::LoadError("assets/scenes/build.json: needs a \"scenes\" list of scene names");
    }
    std::vector<std::string> names;
    for (const auto& name : document["scenes"]) {
        if (!name.is_string()) throw engine::LoadError("assets/scenes/build.json: scene names must be texts");
        names.push_back(name.get<std::string>());
    }
    if (names.empty()) throw engine::LoadError("assets/scenes/build.json: the \"scenes\" list is empty");
    return names;
}

// The shell starts the scene at build index 1; --scene puts the named one there for this run.
std::vector<std::string> WithFirstScene(std::vector<std::string> scenes, const std::string& first) {
    if (first.empty()) return scenes;
    auto found = std::find(scenes.begin(), scenes.end(), first);
    if (found == scenes.end() || found == scenes.begin()) {
        throw engine::LoadError("--scene: \"" + first +
                                "\" is not a scene the shell can start (assets/scenes/build.json)");
    }
    scenes.erase(found);
    scenes.insert(scenes.begin() + 1, first);
    return scenes;
}

// The desktop shows the reminders that came due while the game was closed as the game starts,
// where a phone would have shown them at their time: one toast each, one after another.
void ShowDueReminders() {
    for (const engine::LocalNotification& reminder : engine::LocalNotificationService::Active().TakeDue()) {
        engine::Log::Info("notifications: due while away: " + reminder.title);
        if (ToastHandler::Instance) ToastHandler::Instance->ShowToastInTurn(reminder.text);
    }
}

}  // namespace

App::App(CommandLine options) : options_(std::move(options)) {}

App::~App() = default;

void App::SetUpServices() {
    dataFolder_ = engine::PrepareDataFolder(options_.dataDir, kPublisher, kDataFolderName);
    engine::Log::AddSink(std::make_shared<engine::ConsoleSink>());
    engine::Log::AddSink(std::make_shared<engine::FileSink>(dataFolder_ / "pixelbricks.log"));
    engine::Prefs::Install(
        std::make_unique<engine::SqlitePrefs>(dataFolder_ / engine::SqlitePrefs::DefaultFileName));
    engine::LocalNotificationService::Install(
        engine::LocalNotificationService::InFile(dataFolder_ / "notifications.json"));
    if (!options_.network.empty()) SetUpNetwork();
    const auto& [top, right, bottom, left] = options_.safeArea;
    engine::Screen::SetSafeInsets({top, right, bottom, left});
    engine::Random::Seed(options_.seed.value_or(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count())));
}

int App::Run() {
    if (std::optional<int> failed = Start()) return *failed;
    RunLoop();
    return Finish();
}

std::optional<int> App::Start() {
    wallStart_ = WallSeconds();
    try {
        SetUpServices();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pixelbricks: %s\n", e.what());
        return 1;
    }
    // Fast runs use a manual clock that advances 1/60 s a frame; everything else the wall clock.
    if (!SetUpAutomation() || !SetUpMyLevels()) return 2;
    std::unique_ptr<engine::Clock> clock;
    if (!options_.fast) clock = std::make_unique<engine::SteadyClock>();
    engine_ = std::make_unique<engine::Engine>(std::move(clock));
    try {
        media_ = std::make_unique<MediaSystems>(*engine_, options_.headless,
                                                ScreenSize{options_.width, options_.height},
                                                !options_.screenshotFile.empty());
        engine_->Scenes().SetBuildList(WithFirstScene(ReadBuildList(), options_.scene));
    } catch (const engine::NoDisplayError& e) {
        std::fprintf(stderr, "pixelbricks: %s; run with --headless to play without a window\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return 1;
    }
    videos_ = std::make_unique<engine::RewardedVideoService>(*engine_, ShellVideoSlot(), videoMode_);
    engine_->AddSystem(*videos_);
    engine_->Scenes().LoadNow(0);
    ShowDueReminders();
    return std::nullopt;
}

int App::Finish() {
    engine_->RemoveSystem(*videos_);
    engine_->Quit();
    const bool reportWritten = WriteReport();
    bool shotWritten = options_.screenshotFile.empty() || media_->SaveScreenshot(options_.screenshotFile);
    if (const std::string& failure = engine_->Scenes().LoadFailure(); !failure.empty()) {
        std::fprintf(stderr, "pixelbricks: %s\n", failure.c_str());
        return 1;
    }
    return shotWritten && reportWritten ? 0 : 1;
}

bool App::SetUpAutomation() {
    std::string error;
    for (double seconds : options_.backKeys) automation_.AddBackKey(seconds);
    for (const std::string& drop : options_.drops) {
        auto parsed = Automation::ParsePress(drop, error);
        if (!parsed || !parsed->seconds) {
            error = "--drop wants FILE@SECONDS, for example photo.jpg@3; got \"" + drop + "\"";
            break;
        }
        automation_.AddDrop(parsed->button, *parsed->seconds);
    }
    for (const std::string& draw : options_.draws) {
        auto parsed = DrawingScript::Parse(draw, error);
        if (!parsed) break;
        drawing_.Add(std::move(*parsed));
    }
    for (const std::string& press : options_.presses) {
        if (!error.empty()) break;
        auto parsed = Automation::ParsePress(press, error);
        if (!parsed) break;
        if (parsed->seconds) {
            automation_.AddTimedPress(parsed->button, *parsed->seconds);
        } else {
            automation_.AddPressWhenShown(parsed->button);
        }
    }
    if (!options_.levelsDir.empty() && error.empty()) {
        try {
            _0_Quarrion::Scripts::LevelPictures::Install(
                _0_Quarrion::Scripts::LevelPictures::FromFolder(options_.levelsDir));
        } catch (const std::exception& e) {
            error = std::string("--levels: ") + e.what();
        }
    }
    if (!options_.play.empty() && error.empty()) {
        auto levelsInSet = [](bool special) {
            using _0_Quarrion::Scripts::LevelsType;
            return _0_Quarrion::Scripts::LevelPictures::Active().Count(special ? LevelsType::Special
                                                                               : LevelsType::Classic);
        };
        if (auto steps = Automation::ParsePlay(options_.play, error, levelsInSet)) {
            for (const std::string& step : *steps) automation_.AddWaitingPress(step);
            // A first start shows the help over the loading page; a player closes it once play is up.
            automation_.AddWaitingPress("Help_BackBtn", 6.0, true);
            // And the menu greets a player with the start popups, which are closed to get on with play.
            automation_.AddPressWhenShown("MenuAd_CloseBtn");
            automation_.AddPressWhenShown("DailyBonus_CloseBtn");
            automation_.AddPressWhenShown("GiftBox_CloseBtn");
        }
    }
    videoMode_ = options_.headless ? engine::RewardedVideoMode::Success : engine::RewardedVideoMode::Show;
    if (!options_.video.empty() && !engine::RewardedVideoService::ParseMode(options_.video, videoMode_)) {
        error = "--video wants show, success, fail or none; got \"" + options_.video + "\"";
    }
    if (options_.autoplay && error.empty()) {
        AutoplayBot::Mode mode;
        if (AutoplayBot::ParseMode(*options_.autoplay, mode)) {
            bot_.emplace(mode);
        } else {
            error = "--autoplay wants follow, person or idle; got \"" + *options_.autoplay + "\"";
        }
    }
    if (!options_.clock.empty() && error.empty() && !SetUpClock()) {
        error =
            "--clock wants a local date and time with its offset, as 2026-12-24T09:00:00+01:00 or "
            "2026-12-24T08:00:00Z, in a year from 1970 to 9999; got \"" +
            options_.clock + "\"";
    }
    if (error.empty()) return true;
    engine::Log::Error(error);
    return false;
}

bool App::SetUpMyLevels() {
    using _0_Quarrion::Scripts::LevelCode;
    using _0_Quarrion::Scripts::MyLevels;
    MyLevels::Install(MyLevels(dataFolder_ / MyLevels::kFolder));
    MyLevels& mine = *MyLevels::Active();
    const auto made = [&](const std::string& flag, const std::string& from, int number) {
        engine::Log::Info(flag + ": " + from + " is my level " + std::to_string(number) + ", code " +
                          LevelCode::Encode(mine.Load(number)));
    };
    try {
        for (const std::string& file : options_.importLevels) made("--import-level", file, mine.Import(file));
        for (const std::string& code : options_.levelCodes) {
            made("--level-code", "the code", mine.Add(LevelCode::Decode(LevelCode::FromAddress(code))));
        }
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return false;
    }
    if (!options_.openLevel.empty()) OpenSharedLevel(mine);
    return true;
}

// A level a player opened from a shared address: kept and shown on the My Levels list, or the
// reason it could not be said there; the game goes on either way.
void App::OpenSharedLevel(_0_Quarrion::Scripts::MyLevels& mine) {
    using _0_Quarrion::Scripts::LevelCode;
    using _0_Quarrion::Scripts::MyLevelsList;
    using _0_Quarrion::Scripts::UIManager;
    try {
        const int number = mine.Add(LevelCode::Decode(LevelCode::FromAddress(options_.openLevel)));
        engine::Log::Info("--open-level: the shared level is my level " + std::to_string(number));
        MyLevelsList::openedLevel = number;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("--open-level: ") + e.what());
        MyLevelsList::openFailure = e.what();
    }
    UIManager::ReturnToMyLevels = true;
}

void App::SetUpNetwork() {
    // A run that must not depend on the machine's network (a test, a box without one) names the answer.
    const engine::Reachability answer =
        options_.network == "lan"    ? engine::Reachability::ReachableViaLocalAreaNetwork
        : options_.network == "data" ? engine::Reachability::ReachableViaCarrierDataNetwork
                                     : engine::Reachability::NotReachable;
    engine::NetworkReachability::Install(std::make_unique<engine::FixedNetworkReachability>(answer));
    engine::Log::Info("network: answering " + options_.network);
}

bool App::SetUpClock() {
    auto moment = engine::ParseLocalMoment(options_.clock);
    // The calendar starts in 1970: the stored moments and the reminders' times count from there.
    if (!moment || moment->utc + moment->offset < engine::UtcMoment{}) return false;
    // The chosen date runs on with the run's real time (the manual clock's under --fast).
    auto clock = std::make_unique<engine::SettableLocalClock>(moment->utc, moment->offset);
    clock->RunWith([] { return engine::Time::RealTime(); });
    engine::LocalClock::Install(std::move(clock));
    engine::Log::Info("clock: starting at " + options_.clock);
    return true;
}

void App::AfterFrame() {
    automation_.Tick(engine_->GetScene(), engine::Time::RealTime());
    drawing_.Tick(engine_->GetScene());
    if (bot_) bot_->Tick();
    if (options_.showFps) {
        // The game scene carries the label switched off; each fresh load gets it switched on.
        engine::Object* label = engine_->GetScene().FindByPath(kFrameRateLabel);
        if (label && !label->ActiveSelf()) label->SetActive(true);
    }
}

bool App::ReachedLimit() const {
    if (media_ && media_->QuitRequested()) return true;
    if (engine::AppQuit::Active().QuitRequested()) return true;
    // A scene that could not be built ends the run rather than running it empty.
    if (engine_ && !engine_->Scenes().LoadFailure().empty()) return true;
    if (options_.frames && engine::Time::FrameCount() >= *options_.frames) return true;
    return options_.seconds && engine::Time::RealTime() >= *options_.seconds;
}

void App::RunLoop() {
    while (!ReachedLimit()) {
        auto frameStart = std::chrono::steady_clock::now();
        RunOneFrame();
        if (options_.fast) continue;
        if (media_->Idle()) {
            media_->WaitForInput(std::min(engine_->SecondsUntilDueWork(), kIdleWaitSeconds));
            continue;
        }
        int fps = engine::Time::TargetFrameRate();
        if (fps > 0) std::this_thread::sleep_until(frameStart + std::chrono::microseconds(1'000'000 / fps));
    }
}

// The same rule as RunLoop's, for a caller that cannot sleep: the idle wait becomes frames skipped.
// A screen that changed size or safe-area insets since the last frame is laid out and drawn at once:
// the page hands over new insets without an event that would end the wait.
void App::RunFrameUnlessIdle() {
    const double now = WallSeconds();
    const bool screenChanged = engine::Screen::Generation() != screenDrawn_;
    if (now < idleUntil_ && !screenChanged && !media_->InputWaiting()) return;
    RunOneFrame();
    screenDrawn_ = engine::Screen::Generation();
    idleUntil_ = media_->Idle() ? now + std::min(engine_->SecondsUntilDueWork(), kIdleWaitSeconds) : 0.0;
}

void App::RunOneFrame() {
    if (options_.fast) {
        engine_->RunFrames(1);
    } else {
        engine_->RunFrame();
    }
    AfterFrame();
}

bool App::WriteReport() const {
    if (options_.reportFile.empty()) return true;
    std::ofstream out(options_.reportFile);
    out << BuildReport(*engine_, WallSeconds() - wallStart_).dump(2) << "\n";
    out.close();
    if (out) return true;
    engine::Log::Error("report: cannot write " + options_.reportFile);
    return false;
}
