#pragma once
// PicturePicker: asks the player for a picture file. In the browser it is the page's file input
// (a phone offers its camera roll and camera); on a desktop the system's file chooser, zenity or
// else kdialog, when one is installed. The chosen file arrives as a file dropped on the window
// (Input::DroppedFiles), so it goes the way a picture dragged onto the game goes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/DeviceService.h"

namespace engine {

// Called on the main thread when the chosen file cannot be handed over (in the browser: a file too
// large to read in), with the reason in the player's words.
using PickRefusal = std::function<void(const std::string& why)>;

class PicturePicker : public DeviceService<PicturePicker> {
public:
    // Opens the chooser under `title` and returns at once; false when there is none here, so
    // nothing will arrive. While a chooser is open another Open only says true.
    virtual bool Open(const std::string& title, PickRefusal refused) = 0;

    static std::unique_ptr<PicturePicker> MakeDesktop();
};

// Remembers each Open and answers as told (tests).
class RecordingPicturePicker : public PicturePicker {
public:
    explicit RecordingPicturePicker(bool available = true) : available(available) {}
    bool Open(const std::string& title, PickRefusal refused) override {
        titles.push_back(title);
        refusal = std::move(refused);
        return available;
    }

    bool available;
    std::vector<std::string> titles;
    PickRefusal refusal;
};

}  // namespace engine
