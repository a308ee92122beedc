#pragma once
// ShareApp: the menu's share button. It hands an invitation with the link to the game's store page
// to the device's share sheet; where there is none (a desktop) the text goes to the clipboard. A
// toast says what became of it (shared, copied, or not shared); a closed share sheet says nothing.
// The last shared text is kept for the whole run.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class ShareApp : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<ShareApp>& d);

    static inline engine::Ref<ShareApp> instance;
    // What was last handed to the share sheet in this run, for the run report.
    static inline std::string lastSharedText;

    std::string subject;  // the product name, set before the first frame
    std::string body;     // `invitation` followed by the store link, set before the first frame

    // Authored texts: the invitation and the toasts for where the text went.
    std::string invitation;
    std::string sharedToast;
    std::string copiedToast;
    std::string failedToast;

    void Start() override;
    void ShareGame();
};
