#pragma once
// A shell to test against: fresh preferences, a captured log and recording device services for
// the test, an engine on the manual clock with tweens, and an AdManager built in code whose fields
// are set before it wakes. ShellLoaderTest loads the game's own loader scene instead, from a copy
// of the assets whose game scene is a stub.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/device/RecordingDevices.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/prefs/ScopedPrefs.h"
#include "platform/prefs/TempFolder.h"
#include "platform/render/RenderSupport.h"
#include "platform/render/Screen.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenSystem.h"
#include "shell/AdManager.h"

namespace shell_tests {

// A damaged value written into the store before the shell starts, for tables of such cases.
struct StoredDamage {
    const char* name;
    std::function<void()> write;
};

inline void PrintTo(const StoredDamage& damage, std::ostream* out) {
    *out << damage.name;
}

// Names parameterised cases after their `name` field.
struct CaseName {
    template <typename Info>
    std::string operator()(const Info& info) const {
        return info.param.name;
    }
};

class ShellTest : public ::testing::Test {
protected:
    ShellTest() {
        engine::Screen::SetSize(540, 960);
        engine.AddSystem(tweens);
    }

    // An AdManager on its own root object; `configure` sets its fields before Awake.
    AdManager& MakeShell(const std::function<void(AdManager&)>& configure = {}) {
        engine::Object& object = engine.GetScene().CreateObject("AdManager", nullptr, true);
        AdManager& shell = object.AddComponent<AdManager>();
        if (configure) configure(shell);
        engine.GetScene().FinishBuilding(object);
        return shell;
    }
    // A shell that has had its first frame, so its start-up values are set. There is no game scene
    // to go to here, so its scene load is called off (the loader tests follow that one).
    AdManager& StartedShell(const std::function<void(AdManager&)>& configure = {}) {
        AdManager& shell = MakeShell(configure);
        engine.RunFrames(1);
        shell.CancelInvoke("LoadFirstScene");
        return shell;
    }

    // Frames of 1/60 s until the game clock reaches `seconds`.
    void RunUntil(double seconds) {
        while (engine::Time::GameTime() < seconds) engine.RunFrames(1);
    }

    int Count(const std::string& line) const {
        const auto& lines = log.Sink().Lines();
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == line; }));
    }
    int Errors() const { return static_cast<int>(log.Sink().Texts(engine::LogLevel::Error).size()); }

    engine::ScopedPrefs prefs;
    engine::ScopedLogCapture log;
    engine::ScopedDevice<engine::RecordingLinkOpener> links;
    engine::ScopedDevice<engine::FixedNetworkReachability> network;
    engine::ScopedDevice<engine::RecordingScreenSleep> screen;
    engine::TweenSystem tweens;
    engine::Engine engine;
};

class ShellLoaderTest : public ShellTest {
protected:
    ShellLoaderTest() {
        const std::filesystem::path game = PB_SOURCE_ASSETS;
        std::filesystem::create_directories(folder / "scenes");
        std::filesystem::copy_file(game / "scenes/Loader.json", folder / "scenes/Loader.json");
        engine::testing::WriteBytes(folder / "scenes/InGame.json", R"({"objects": [{"name": "Board"}]})");
        std::filesystem::create_directory_symlink(game / "sprites", folder / "sprites");
        std::filesystem::create_directory_symlink(game / "fonts", folder / "fonts");
        std::filesystem::create_directory_symlink(game / "templates", folder / "templates");
        std::filesystem::create_directory_symlink(game / "promo", folder / "promo");
        std::filesystem::create_symlink(game / "app.json", folder / "app.json");
        engine.Scenes().SetBuildList({"Loader", "InGame"});
    }

    // Loads the loader scene as the app does at start-up; its AdManager is then the shell.
    AdManager& LoadLoader() {
        EXPECT_TRUE(engine.Scenes().LoadNow(0));
        EXPECT_TRUE(AdManager::Instance);
        return *AdManager::Instance;
    }

    engine::testing::TempFolder folder;
    engine::testing::ScopedAssetRoot assets{folder.Path()};
};

}  // namespace shell_tests
