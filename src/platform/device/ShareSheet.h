#pragma once
// ShareSheet: hands a short text to the device's share sheet (a phone's list of messengers and
// mail apps). A desktop has none, so there the text goes to the clipboard. The caller is told
// where the text went, so that the game can say it truthfully: at once on a desktop, once the
// person has chosen in a browser's share sheet or the browser's clipboard has answered.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/DeviceService.h"

namespace engine {

enum class ShareResult {
    Shared,             // the device's share sheet took the text
    CopiedToClipboard,  // no share sheet: the text is on the clipboard, ready to paste
    Dismissed,          // the person closed the share sheet without sharing
    Failed,             // nothing took the text; the reason is logged
};

// Called exactly once with where the text went, on the main thread, possibly before Share returns.
using ShareAnswer = std::function<void(ShareResult)>;

class ShareSheet : public DeviceService<ShareSheet> {
public:
    // Plain text with a subject line (mail uses it, messengers ignore it). Returns at once.
    virtual void Share(const std::string& subject, const std::string& text, ShareAnswer answer) = 0;

    // The desktop one puts the text on the clipboard through SDL and logs it.
    static std::unique_ptr<ShareSheet> MakeDesktop();
};

// Remembers every share and answers as told, at once or when the test says (tests).
class RecordingShareSheet : public ShareSheet {
public:
    struct Shared {
        std::string subject;
        std::string text;
    };
    explicit RecordingShareSheet(ShareResult answer = ShareResult::CopiedToClipboard) : answer(answer) {}
    void Share(const std::string& subject, const std::string& text, ShareAnswer reply) override {
        shared.push_back({subject, text});
        if (answerLater) {
            waiting.push_back(std::move(reply));
        } else {
            reply(answer);
        }
    }
    // Gives the oldest waiting share its answer.
    void AnswerNow(ShareResult result) {
        ShareAnswer reply = std::move(waiting.front());
        waiting.erase(waiting.begin());
        reply(result);
    }

    ShareResult answer;
    bool answerLater = false;
    std::vector<Shared> shared;
    std::vector<ShareAnswer> waiting;
};

}  // namespace engine
