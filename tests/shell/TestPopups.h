#pragma once
// Stand-ins for the game's popups that the shell opens: they only count how often they are opened
// and answer the start chain's questions as the test sets them.

#include "platform/core/Component.h"
#include "shell/ShellPopups.h"

namespace shell_tests {

class OpenCounter : public engine::Component {
public:
    int opened = 0;
    void Open() { ++opened; }
};

class TestMenuAdvert : public OpenCounter {};

class TestRatePrompt : public OpenCounter {};

class TestDailyBonus : public OpenCounter, public DailyBonusPopup {
public:
    bool checked = false;
    bool available = true;
    bool FirstTimeDisplayChecked() const override { return checked; }
    bool IsBonusAvailable() override { return available; }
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
};

}  // namespace shell_tests
