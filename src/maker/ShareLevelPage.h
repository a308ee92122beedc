#pragma once
// ShareLevelPage: the page that gives a level of the player's own away: its share address
// (the web page's address with "#level=" and the level's code) as a QR code for a phone to scan,
// the start of the address to read, and a button that hands the address to the device's share
// sheet (on a desktop, the clipboard). Back returns to the My Levels list.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/BackKeyAnswer.h"

namespace engine {
class Image;
class Object;
class Text;
}  // namespace engine

namespace _0_Quarrion::Scripts {

class ShareLevelPage : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<ShareLevelPage>& d);

    // The one on the page manager's share page, shown or not; null without one.
    static ShareLevelPage* OnPage();

    engine::Ref<engine::Image> qrImage;
    // Shown in the QR code's place when the address is too long for one, so the page says so.
    engine::Ref<engine::Object> noCodeNote;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> addressText;
    // The web page's address up to the code; the code follows it. The browser build uses the address
    // its page was opened at instead, which a phone that scans the code can open.
    std::string addressStart = "pixelbricks.html#level=";
    std::string title = "Share level {n}";
    std::string subject = "A Pixel Bricks level for you";
    std::string copiedToast = "Link copied: paste it to a friend!";
    std::string failedToast = "Sharing is not available here";
    // The address is shown cut after this many characters; the link shared is whole.
    int shownCharacters = 48;

    // Shows level `number` of the player's own levels; false (with a toast) when it cannot be read.
    bool Open(int number);
    void ShareLink();
    void Back();
    // While the page shows, the back key is its Back button.
    void OnEnable() override { backKey_.Hold(); }
    void OnDisable() override { backKey_.Release(); }

    const std::string& Address() const { return address_; }

private:
    std::string address_;
    engine::BackKeyAnswer backKey_{[this] { Back(); }};
};

}  // namespace _0_Quarrion::Scripts
