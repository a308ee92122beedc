/*
 * Moves notices from engine::StorageNotices to the toast banner. Update takes the new ones into
 * waiting_ and, once ToastHandler::Instance is set, asks for a toast per notice in arrival order,
 * with TextFor choosing the authored text.
 */
#include "popups/StorageNoticeToasts.h"

#include "platform/core/ComponentRegistry.h"
#include "popups/ToastHandler.h"

void StorageNoticeToasts::Describe(engine::ComponentDescriptor<StorageNoticeToasts>& d) {
    d.Field("saveRefusedToast", &StorageNoticeToasts::saveRefusedToast)
        .Field("savingResumedToast", &StorageNoticeToasts::savingResumedToast)
        .Field("storageUnavailableToast", &StorageNoticeToasts::storageUnavailableToast)
        .Field("damagedFileToast", &StorageNoticeToasts::damagedFileToast);
}

void StorageNoticeToasts::Update() {
    for (engine::StorageNotice notice : engine::StorageNotices::Take()) waiting_.push_back(notice);
    // Without a toast handler the notices stay in waiting_ and are tried again next frame.
    if (!ToastHandler::Instance) return;
    for (engine::StorageNotice notice : waiting_) ToastHandler::Instance->ShowToastInTurn(TextFor(notice));
    waiting_.clear();
}

const std::string& StorageNoticeToasts::TextFor(engine::StorageNotice notice) const {
    switch (notice) {
        case engine::StorageNotice::SaveRefused:
            return saveRefusedToast;
        case engine::StorageNotice::SavingResumed:
            return savingResumedToast;
        case engine::StorageNotice::StorageUnavailable:
            return storageUnavailableToast;
        // Leaves the switch, so a value outside the cases gets this text too.
        case engine::StorageNotice::DamagedFileSetAside:
            break;
    }
    return damagedFileToast;
}
