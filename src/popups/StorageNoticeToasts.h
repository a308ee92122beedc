#pragma once
// StorageNoticeToasts: says on screen what happened to the saved progress (a save refused, saving
// working again, no storage at start, a damaged file set aside), so that a loss is never only in
// the log. It lives with the shell and its toast; notices that came before it was up (the file
// opens at start-up) are said at its first frame. One notice per toast, asked for in turn
// (ToastHandler::ShowToastInTurn), so each is read before the next.

#include <deque>
#include <string>

#include "platform/core/Component.h"
#include "platform/prefs/StorageNotices.h"

class StorageNoticeToasts : public engine::Component {
public:
    static void Describe(engine::ComponentDescriptor<StorageNoticeToasts>& d);

    // Authored texts, one for each notice.
    std::string saveRefusedToast;
    std::string savingResumedToast;
    std::string storageUnavailableToast;
    std::string damagedFileToast;

    void Update() override;

private:
    const std::string& TextFor(engine::StorageNotice notice) const;

    std::deque<engine::StorageNotice> waiting_;  // taken before the toast was up
};
