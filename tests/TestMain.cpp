// The test programs' main: the game's component types are registered once, as the game's own
// main does, before any test builds or loads a scene; and every test starts with the game's
// static fields as a fresh start of the program has them, so no test depends on what the one
// before it left there, whatever order they run in.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/Components.h"
#include "game/play/CameraOrtho.h"
#include "game/powerups/PowerUpType.h"
#include "game/powerups/PowerupBehaviour.h"
#include "platform/audio/Audio.h"
#include "platform/time/Time.h"
#include "popups/LocalNotifications.h"
#include "popups/ShareApp.h"
#include "rewards/SkinsSelection.h"
#include "rewards/SpinWheel.h"
#include "shell/SoundPool.h"
#include "ui/UIManager.h"

namespace {

using namespace _0_Quarrion::Scripts;

class FreshStart : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        // What outlives a scene load in the game, and so a test's scene too.
        UIManager::instance = nullptr;
        UIManager::levelDifficulty = LevelDifficulty::Easy;
        UIManager::FromClassicLevelComplete = false;
        UIManager::FromSpecialLevelComplete = false;
        UIManager::totalLevelNumber = 0;
        CameraOrtho::instance = nullptr;
        PowerupBehaviour::CountForSpawningKey = 0;
        PickupTally::Reset();
        SkinsSelection::diamondsSpent = 0;
        SpinWheel::isSpinWheelDone = false;
        SpinWheel::spinsStarted = 0;
        SoundPool::enabledSound = false;
        LocalNotifications::created = false;
        ShareApp::lastSharedText.clear();
        engine::Time::SetTimeScale(1);
        engine::Audio::SetMasterVolume(1);
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // No test reaches for a real screen or sound card, however it is started (ctest passes only
    // the first variable of the list the tests' properties name).
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RegisterComponents();
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    return RUN_ALL_TESTS();
}
