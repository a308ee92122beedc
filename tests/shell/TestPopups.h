#pragma once
// Stand-ins for the game's popups that the shell opens: they only count how often they are opened,
// stay on screen until the test closes them, and answer the start chain's questions as set.

#include "platform/core/Component.h"
#include "shell/ShellPopups.h"

namespace shell_tests {

class OpenCounter : public engine::Component {
public:
    int opened = 0;
    bool shown = false;
    void Open() {
        ++opened;
        shown = true;
    }
};

class TestMenuAdvert : public OpenCounter, public StartPopup {
public:
    bool IsOpen() const override { return shown; }
};

class TestRatePrompt : public OpenCounter {};

class TestDailyBonus : public OpenCounter, public DailyBonusPopup {
public:
    bool checked = false;
    bool available = true;
    bool FirstTimeDisplayChecked() const override { return checked; }
    bool IsBonusAvailable() override { return available; }
    bool IsOpen() const override { return shown; }
};

class TestGiftBox : public OpenCounter, public GiftBoxPopup {
public:
    bool active = true;
    bool ready = true;
    int maxCount = 1;
    bool IsActive() const override { return active; }
    bool IsReadyToDisplay() const override { return ready; }
    void SetReadyToDisplay(bool value) override { ready = value; }
    int MaxGifts() const override { return maxCount; }
    bool IsOpen() const override { return shown; }
};

}  // namespace shell_tests
