#pragma once
// ShareSheet: hands a short text to the device's share sheet (a phone's list of messengers and
// mail apps). A desktop has none, so there the text goes to the clipboard and the caller is told,
// so that the game can say where the text went.

#include <memory>
#include <string>
#include <vector>

#include "platform/device/DeviceService.h"

namespace engine {

enum class ShareResult {
    SheetOpened,        // the device's share sheet took the text
    CopiedToClipboard,  // no share sheet: the text is on the clipboard, ready to paste
    Failed,             // neither worked; the reason is logged
};

class ShareSheet : public DeviceService<ShareSheet> {
public:
    // Plain text with a subject line (mail uses it, messengers ignore it). Returns at once.
    virtual ShareResult Share(const std::string& subject, const std::string& text) = 0;

    // The desktop one puts the text on the clipboard through SDL and logs it.
    static std::unique_ptr<ShareSheet> MakeDesktop();
};

// Remembers every share and answers as told (tests).
class RecordingShareSheet : public ShareSheet {
public:
    struct Shared {
        std::string subject;
        std::string text;
    };
    explicit RecordingShareSheet(ShareResult answer = ShareResult::CopiedToClipboard) : answer(answer) {}
    ShareResult Share(const std::string& subject, const std::string& text) override {
        shared.push_back({subject, text});
        return answer;
    }

    ShareResult answer;
    std::vector<Shared> shared;
};

}  // namespace engine
