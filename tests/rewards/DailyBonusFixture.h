#pragma once
// A daily calendar to claim from: a started shell, a DailyBonusHandler built in code with its
// eight day slots of markers and rewards (stars on the first days, diamonds later, more each
// day), and a settable calendar clock standing at a Wednesday morning in Paris in winter.

#include <chrono>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/device/LocalClock.h"
#include "platform/prefs/Prefs.h"
#include "rewards/DailyBonusHandler.h"
#include "shell/ShellTest.h"
#include "shell/TestPopups.h"

namespace rewards_tests {

using namespace std::chrono_literals;
using _0_Quarrion::Scripts::DailyBonusHandler;

inline engine::UtcMoment At(const char* text) {
    return engine::ParseLocalMoment(text).value().utc;
}

class DailyBonusTest : public shell_tests::ShellTest {
protected:
    static constexpr int kStars[8] = {10, 20, 30, 40, 60, 0, 0, 0};
    static constexpr int kDiamonds[8] = {0, 0, 0, 0, 0, 5, 10, 20};

    // The popup, awake; its first frame (and with it the first-run write) comes with the next frame.
    DailyBonusHandler& MakeBonus() {
        engine::Object& root = engine.GetScene().CreateObject("DailyBonus", nullptr, true);
        engine::Object& main = engine.GetScene().CreateObject("Main", &root.GetTransform());
        DailyBonusHandler& bonus = root.AddComponent<DailyBonusHandler>();
        bonus.MainObj = &main;
        for (int slot = 0; slot < 8; ++slot) {
            auto marker = [&](const char* kind) {
                return engine::Ref<engine::Object>(&engine.GetScene().CreateObject(
                    std::string(kind) + std::to_string(slot), &main.GetTransform()));
            };
            bonus.ClaimObjs.push_back(marker("Claim"));
            bonus.ClaimedObjs.push_back(marker("Claimed"));
            bonus.TomorrowObjs.push_back(marker("Tomorrow"));
            bonus.ClaimFeatureObjs.push_back(marker("Later"));
            bonus.DayRewardKinds.push_back(kStars[slot] ? "Stars" : "Diamonds");
            bonus.DayRewardAmounts.push_back(kStars[slot] ? kStars[slot] : kDiamonds[slot]);
        }
        engine.GetScene().FinishBuilding(root);
        return bonus;
    }
    DailyBonusHandler& StartedBonus() {
        DailyBonusHandler& bonus = MakeBonus();
        engine.RunFrames(1);
        return bonus;
    }

    // What the markers show, slot by slot: C claimable, X claimed, T tomorrow, L later, - none.
    std::string Markers(const DailyBonusHandler& bonus) const {
        std::string shown;
        for (int slot = 0; slot < 8; ++slot) {
            char mark = '-';
            if (bonus.ClaimObjs[slot]->ActiveSelf()) mark = 'C';
            if (bonus.ClaimedObjs[slot]->ActiveSelf()) mark = mark == '-' ? 'X' : '?';
            if (bonus.TomorrowObjs[slot]->ActiveSelf()) mark = mark == '-' ? 'T' : '?';
            if (bonus.ClaimFeatureObjs[slot]->ActiveSelf()) mark = mark == '-' ? 'L' : '?';
            shown += mark;
        }
        return shown;
    }

    // Opens the popup and claims the slot claimable now; the slot claimed, or -1 if none was.
    int ClaimToday(DailyBonusHandler& bonus) {
        bonus.Open();
        const int slot = bonus.ClaimAtIndex;
        if (slot >= 0) {
            bonus.ClaimBtnClick(slot);
        } else {
            bonus.Close();
        }
        return slot;
    }

    // Error lines of the calendar itself (the shell writes its own at the error level too).
    int BonusErrors() const {
        int count = 0;
        for (const std::string& line : log.Sink().Texts(engine::LogLevel::Error))
            count += line.starts_with("daily bonus");
        return count;
    }

    static int Stars() { return engine::Prefs::Active().GetInt("starsCount"); }
    static int Diamonds() { return engine::Prefs::Active().GetInt("DiamondsCount"); }
    static std::string StoredDate() { return engine::Prefs::Active().GetString("LastDayTimeA", "(none)"); }

    AdManager& shell = StartedShell();
    engine::ScopedDevice<engine::SettableLocalClock> clock{At("2026-01-07T09:00:00+01:00"), 1h};
};

}  // namespace rewards_tests
