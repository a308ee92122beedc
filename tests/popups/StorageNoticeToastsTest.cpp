/*
 * Checks that storage notices reach the player as toasts. Notices are reported to the static
 * StorageNotices, and StorageNoticeToasts, on the same object as the toast handler, turns them
 * into messages shown in turn. Being static, the notices are reset before and after each test.
 */
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/prefs/StorageNotices.h"
#include "platform/ui/Text.h"
#include "popups/StorageNoticeToasts.h"
#include "popups/ToastFixture.h"
#include "shell/ShellTest.h"

namespace shell_tests {
namespace {

using engine::StorageNotice;
using engine::StorageNotices;

class StorageToasts : public ShellTest {
protected:
    StorageToasts() {
        StorageNotices::Reset();
        const BuiltToast built = BuildToast(engine.GetScene());
        toastText = built.text;
        auto& notices = built.holder->AddComponent<StorageNoticeToasts>();
        notices.saveRefusedToast = "not saved";
        notices.savingResumedToast = "saved again";
        notices.storageUnavailableToast = "no storage";
        notices.damagedFileToast = "damaged save set aside";
        built.toast->secondsApart = 2.5f;
        holder = built.holder;
    }
    ~StorageToasts() override { StorageNotices::Reset(); }

    // Kept out of the constructor so that a test can report notices before the components are
    // finished.
    void Start() {
        engine.GetScene().FinishBuilding(*holder);
        StartedShell();
    }
    void RunSeconds(double seconds) {
        // Measured in real time and run in whole frames, so it may overshoot the end by part of a
        // frame.
        const double end = engine::Time::RealTime() + seconds;
        while (engine::Time::RealTime() < end) engine.RunFrames(1);
    }

    engine::Object* holder = nullptr;
    engine::Text* toastText = nullptr;
};

// The file opens before any page is up: what it found is said at the first frame, one at a time.
TEST_F(StorageToasts, NoticesFromStartUpAreSaidOneAfterAnother) {
    StorageNotices::Report(StorageNotice::DamagedFileSetAside);
    StorageNotices::Report(StorageNotice::StorageUnavailable);
    Start();
    EXPECT_EQ(toastText->text, "damaged save set aside");
    RunSeconds(2.0);
    EXPECT_EQ(toastText->text, "damaged save set aside");
    // 2.0 + 0.6 = 2.6 s, just past the 2.5 s set between toasts.
    RunSeconds(0.6);
    EXPECT_EQ(toastText->text, "no storage");
    EXPECT_EQ(Count("ShowToast msg=no storage"), 1);
}

TEST_F(StorageToasts, ARefusedSaveIsSaidOnceAndItsRecoveryToo) {
    Start();
    EXPECT_EQ(toastText->text, "");
    for (int i = 0; i < 3; ++i) {
        StorageNotices::Report(StorageNotice::SaveRefused);
        // Longer than the 2.5 s spacing, so a repeated message would have had its turn and been
        // logged; the count of 1 shows that repeats are dropped, not merely waiting.
        RunSeconds(3);
    }
    EXPECT_EQ(Count("ShowToast msg=not saved"), 1);
    StorageNotices::Report(StorageNotice::SavingResumed);
    engine.RunFrames(1);
    EXPECT_EQ(toastText->text, "saved again");
}

}  // namespace
}  // namespace shell_tests
