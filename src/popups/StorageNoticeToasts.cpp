#include "popups/StorageNoticeToasts.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/time/Time.h"
#include "shell/AdManager.h"

void StorageNoticeToasts::Describe(engine::ComponentDescriptor<StorageNoticeToasts>& d) {
    d.Field("saveRefusedToast", &StorageNoticeToasts::saveRefusedToast)
        .Field("savingResumedToast", &StorageNoticeToasts::savingResumedToast)
        .Field("storageUnavailableToast", &StorageNoticeToasts::storageUnavailableToast)
        .Field("damagedFileToast", &StorageNoticeToasts::damagedFileToast)
        .Field("secondsApart", &StorageNoticeToasts::secondsApart);
}

void StorageNoticeToasts::Update() {
    for (engine::StorageNotice notice : engine::StorageNotices::Take()) waiting_.push_back(notice);
    const double now = engine::Time::RealTime();
    if (waiting_.empty() || now < nextAt_ || !AdManager::Instance) return;
    AdManager::Instance->ShowToast(TextFor(waiting_.front()));
    waiting_.pop_front();
    nextAt_ = now + secondsApart;
}

const std::string& StorageNoticeToasts::TextFor(engine::StorageNotice notice) const {
    switch (notice) {
        case engine::StorageNotice::SaveRefused:
            return saveRefusedToast;
        case engine::StorageNotice::SavingResumed:
            return savingResumedToast;
        case engine::StorageNotice::StorageUnavailable:
            return storageUnavailableToast;
        case engine::StorageNotice::DamagedFileSetAside:
            break;
    }
    return damagedFileToast;
}
