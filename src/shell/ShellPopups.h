#pragma once
// ShellPopups: how the shell reaches the popups it opens (menu advert, daily bonus, gift box, rate
// prompt). They live in the game scene and come and go with it, so each one registers itself here
// when it is created and the shell only ever touches a live one. A registered popup's type
// registers an "Open" method, which the shell calls by name; two answer the start chain's questions.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

// A popup of the start chain says whether it is on screen: the chain opens the next one only once
// it has closed.
class StartPopup {
public:
    virtual ~StartPopup() = default;
    virtual bool IsOpen() const = 0;
};

// When a popup last opened, so the popups on screen can be listed in the order they opened.
class PopupOpenOrder {
public:
    void Opened() { order_ = ++openings_; }
    uint64_t Order() const { return order_; }

private:
    static inline uint64_t openings_ = 0;
    uint64_t order_ = 0;
};

// The daily-bonus popup, which the start chain opens on the menu while a bonus waits.
class DailyBonusPopup : public StartPopup {
public:
    // True once the popup has been closed since its page was created.
    virtual bool FirstTimeDisplayChecked() const = 0;
    virtual bool IsBonusAvailable() = 0;
};

// The surprise gift box.
class GiftBoxPopup : public StartPopup {
public:
    virtual bool IsActive() const = 0;  // the feature switch
    virtual bool IsReadyToDisplay() const = 0;
    virtual void SetReadyToDisplay(bool ready) = 0;
    virtual int MaxGifts() const = 0;  // gifts per installation
};

class ShellPopups {
public:
    static inline engine::Ref<engine::Component> menuAdvert;  // the menu advert page
    static inline engine::Ref<engine::Component> dailyBonus;  // also a DailyBonusPopup
    static inline engine::Ref<engine::Component> giftBox;     // also a GiftBoxPopup
    static inline engine::Ref<engine::Component> ratePrompt;  // the rate prompt

    // The live popup seen as `Question`; null when none is registered, it is gone or it can't answer.
    template <typename Question>
    static Question* As(const engine::Ref<engine::Component>& popup) {
        return dynamic_cast<Question*>(popup.Get());
    }

    // True when `popup` lives and its type registers "Open"; otherwise logs why not, naming `what`.
    static bool CanOpen(const engine::Ref<engine::Component>& popup, const std::string& what);
    // Calls the popup's "Open" now, or after `wait` of game time (once, if asked again meanwhile).
    static void OpenNow(engine::Component& popup);
    static void OpenAfter(engine::Component& popup, engine::GameDuration wait);
    // Drops a delayed open still to come; true when there was one.
    static bool CancelOpen(const engine::Ref<engine::Component>& popup);
    // True while a start popup (menu advert, daily bonus, gift box) is on screen or due to open.
    static bool StartPopupUnderWay();
};
