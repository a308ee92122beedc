/*
 * Keeps the stored key balance, the drawn row and the page's two buttons in step. Start draws the
 * keys already held, ReduceKey spends one and counts a run-out when the balance reaches zero, and
 * a watched video refills through ExtraKeysSuccessEvent. The balance lives in GameEnums, so
 * keyCount is only a copy that is read again around each change.
 */
#include "rewards/KeyHandler.h"

#include <algorithm>
#include <string>

#include "game/state/GameEnums.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Shown.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "rewards/ChestData.h"
#include "shell/AdManager.h"
#include "shell/SoundPool.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

constexpr int kFreshKeys = 3;
constexpr int kVideoRunOuts = 2;  // run-outs of a page that still offer the video

}  // namespace

void KeyHandler::Describe(engine::ComponentDescriptor<KeyHandler>& d) {
    d.Field("watchVideoBtn", &KeyHandler::watchVideoBtn)
        .Field("backBtn", &KeyHandler::backBtn)
        .Field("chests", &KeyHandler::chests)
        .Method("WatchVideo", &KeyHandler::WatchVideo)
        .Method("OnClick", &KeyHandler::OnClick)
        .Method("ExtraKeysSuccessEvent", &KeyHandler::ExtraKeysSuccessEvent);
}

void KeyHandler::RefillKeys() {
    GameEnums::RaiseKeys(kFreshKeys);
}

// At creation, so a chest pressed in the very frame the page opens already finds its row.
void KeyHandler::Awake() {
    inst = this;
}

void KeyHandler::Start() {
    keyCount = GameEnums::KeysCount();
    const int slots = GetObject().GetTransform().ChildCount();
    // Clamped to the row: with 5 keys and 3 slots, only slots 0 to 2 are drawn as filled.
    for (int k = 1; k <= std::min(keyCount, slots); ++k) {
        engine::Log::Info("Child:" + std::to_string(k));
        MarkSlot(k - 1, false);
    }
}

void KeyHandler::OnDestroy() {
    // Cleared only while it still points here, so a page created before this one is destroyed
    // keeps its own registration.
    if (inst.Get() == this) inst = nullptr;
}

void KeyHandler::MarkSlot(int slot, bool empty) {
    engine::Transform& row = GetObject().GetTransform();
    if (slot < 0 || slot >= row.ChildCount()) return;
    engine::Transform& key = *row.GetChild(slot);
    if (key.ChildCount() > 0) key.GetChild(0)->GetObject().SetActive(empty);
}

void KeyHandler::ReduceKey() {
    keyCount = GameEnums::KeysCount();
    if (!GameEnums::SpendKeys(1)) return;
    // Uses the count from before the spend: with 3 keys held, slot 2 becomes empty.
    MarkSlot(keyCount - 1, true);
    keyCount = GameEnums::KeysCount();
    if (keyCount != 0) return;
    count += 1;
    // The first and second run-outs show the video button; from the third on, only the way back
    // appears.
    if (count <= kVideoRunOuts) engine::SetShown(watchVideoBtn, true);
    engine::SetShown(backBtn, true);
}

void KeyHandler::ResetKeys() {
    RefillKeys();
    keyCount = GameEnums::KeysCount();
    for (int slot = 0; slot < keyCount && slot < GetObject().GetTransform().ChildCount(); ++slot) {
        MarkSlot(slot, false);
    }
}

void KeyHandler::WatchVideo() {
    SoundPool::Click();
    if (!AdManager::Instance) return;
    AdManager::Instance->ShowRewardVideoWithCallback([self = engine::Ref<KeyHandler>(this)](bool rewarded) {
        if (!rewarded) return;
        if (self) {
            self->ExtraKeysSuccessEvent();
        } else {
            RefillKeys();
        }
    });
}

void KeyHandler::ExtraKeysSuccessEvent() {
    ResetKeys();
    engine::SetShown(watchVideoBtn, false);
    engine::SetShown(backBtn, false);
    // Has to follow the hiding above, because it brings the back button back when no chest is left
    // to open.
    ChestOpened();
}

void KeyHandler::OnClick() {
    SoundPool::Click();
    if (UIManager::instance) UIManager::instance->EnablePage(PageSlot::LevelComplete);
}

void KeyHandler::ChestOpened() {
    if (!AllChestsOpen()) return;
    engine::SetShown(watchVideoBtn, false);
    engine::SetShown(backBtn, true);
}

bool KeyHandler::AllChestsOpen() const {
    // An empty list must be ruled out first, since all_of is true for it; a null entry counts as
    // open.
    return !chests.empty() &&
           std::all_of(chests.begin(), chests.end(),
                       [](const engine::Ref<ChestData>& chest) { return !chest || chest->IsOpen(); });
}

}  // namespace _0_Quarrion::Scripts
