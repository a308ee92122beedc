/*
 * Carries one spin from the button press to the paid prize. The press turns the wheel, the wheel's
 * start listener writes the drawn piece to the preferences store, and its end listener hands the
 * piece to Award, which pays it and opens the panel. Closing the panel swaps the spin button for
 * the video button, and a rewarded video swaps them back. The stored prize ties the steps
 * together: Award pays only while that key holds text, so it must be written before the wheel
 * stops, and Start finishes a spin whose key is still set.
 */
#include "rewards/SpinWheel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Shown.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/widgets/PrizeWheel.h"
#include "rewards/PrizePayout.h"
#include "shell/AdManager.h"
#include "shell/SoundPool.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// A piece pays a counter, 0 or more, or is the blank "Nothing" piece of 0, which the wheel shows
// and pays nothing for.
bool AuthoredWell(const engine::PrizePiece& piece) {
    return PrizePayout::CanPay(piece.label, piece.amount) || (piece.label == "Nothing" && piece.amount == 0);
}

// Writes the keys that ReadStored looks for, so the two must change together. The chance is left
// out because WheelPays compares only label and amount.
std::string Stored(const engine::PrizePiece& piece) {
    return nlohmann::json{{"label", piece.label}, {"amount", piece.amount}, {"icon", piece.icon}}.dump();
}

std::optional<engine::PrizePiece> ReadStored(const std::string& text) {
    // With exceptions switched off, broken text parses to a discarded value, which is not an
    // object, so it ends as nullopt like any other misfit.
    const auto value = nlohmann::json::parse(text, nullptr, false);
    if (!value.is_object() || !value.contains("label") || !value["label"].is_string() ||
        !value.contains("amount") || !value["amount"].is_number_integer()) {
        return std::nullopt;
    }
    engine::PrizePiece piece;
    piece.label = value["label"].get<std::string>();
    piece.amount = value["amount"].get<int>();
    // The icon is optional: without one the field stays as constructed and the prize can still be
    // paid.
    if (value.contains("icon") && value["icon"].is_string()) piece.icon = value["icon"].get<std::string>();
    return piece;
}

}  // namespace

void SpinWheel::Describe(engine::ComponentDescriptor<SpinWheel>& d) {
    d.Field("wheel", &SpinWheel::wheel)
        .Field("spinButton", &SpinWheel::spinButton)
        .Field("watchVideoButton", &SpinWheel::watchVideoButton)
        .Field("rewardPanel", &SpinWheel::rewardPanel)
        .Field("img", &SpinWheel::img)
        .Field("txt", &SpinWheel::txt)
        .Field("title", &SpinWheel::title)
        .Field("collectLabel", &SpinWheel::collectLabel)
        .Field("emptyTitle", &SpinWheel::emptyTitle)
        .Field("emptyButtonText", &SpinWheel::emptyButtonText)
        .Check(&SpinWheel::CheckAuthored)
        .Method("SpinButtonPressed", &SpinWheel::SpinButtonPressed)
        .Method("GoHome", &SpinWheel::GoHome)
        .Method("ClosePanel", &SpinWheel::ClosePanel)
        .Method("OnWatchVideo", &SpinWheel::OnWatchVideo)
        .Method("ExtraSpinSuccessEvent", &SpinWheel::ExtraSpinSuccessEvent);
}

void SpinWheel::CheckAuthored(engine::AuthoredCheck& check) {
    if (!wheel) return;
    for (size_t i = 0; i < wheel->pieces.size(); ++i) {
        engine::PrizePiece& piece = wheel->pieces[i];
        // A piece with a chance of 0 or less is passed over without a refusal. "Stars" of -5 with
        // chance 10 is refused and its chance set to 0.
        if (AuthoredWell(piece) || piece.chance <= 0) continue;
        check.Refuse("wheel", wheel->GetObject().Path() + " piece " + std::to_string(i) + " (\"" +
                                  piece.label + "\", " + std::to_string(piece.amount) +
                                  "): a piece pays \"Stars\", \"Keys\" or \"Diamonds\", 0 or more, or is "
                                  "\"Nothing\" of 0; it is never drawn");
        piece.chance = 0;
    }
}

bool SpinWheel::WheelPays(const engine::PrizePiece& piece) const {
    if (!wheel || !AuthoredWell(piece)) return false;
    // Icon and chance do not count in the match. A stored "Keys" of 50 is not paid by a wheel
    // whose only "Keys" piece is 5.
    return std::any_of(wheel->pieces.begin(), wheel->pieces.end(), [&](const engine::PrizePiece& own) {
        return own.label == piece.label && own.amount == piece.amount;
    });
}

void SpinWheel::Awake() {
    instance = this;
    // The laid-out texts are saved here because Start may already call Award, whose Word
    // overwrites them.
    if (title) wonTitle_ = title->text;
    if (collectLabel) collectText_ = collectLabel->text;
}

void SpinWheel::OnDestroy() {
    // Another SpinWheel may have taken the slot in its own Awake; only the current holder clears
    // it.
    if (instance.Get() == this) instance = nullptr;
}

void SpinWheel::Start() {
    engine::SetShown(watchVideoButton.Get(), isSpinWheelDone);
    SetSpinButton(!isSpinWheelDone, true);
    // Hidden before the stored prize is looked at, since Award opens the panel again further down.
    if (rewardPanel) rewardPanel->SetActive(false);
    if (wheel) {
        // The listeners hold a Ref and test it, so a wheel that outlives this component calls
        // nothing.
        engine::Ref<SpinWheel> self(this);
        wheel->AddSpinStartListener([self] {
            if (self) self->OnSpinStarted();
        });
        wheel->AddSpinEndListener([self](const engine::PrizePiece& piece, int) {
            if (self) self->OnSpinEnded(piece);
        });
    }
    engine::Prefs& store = engine::Prefs::Active();
    const std::string stored = store.GetString(kPendingPrizeKey, "");
    if (stored.empty()) return;
    // The last spin was cut short by a reload or the app's end: its prize is the player's.
    auto piece = ReadStored(stored);
    if (piece && !WheelPays(*piece)) {
        engine::Log::Error("spin wheel: the stored prize \"" + stored +
                           "\" is not one the wheel's pieces pay; it is dropped");
        store.SetString(kPendingPrizeKey, "");
    } else if (piece) {
        engine::Log::Info("spin wheel: paying the prize of a spin that was cut short");
        // The spin button shows grey and the video button stays hidden until ClosePanel swaps
        // them, as after an ordinary spin.
        SetSpinButton(true, false);
        engine::SetShown(watchVideoButton.Get(), false);
        // The key must still be set at this call: Award takes an empty key for a paid prize and
        // returns.
        Award(*piece);
    } else {
        engine::Log::Error("spin wheel: the stored prize \"" + stored + "\" cannot be read; it is dropped");
        store.SetString(kPendingPrizeKey, "");
    }
}

void SpinWheel::SetSpinButton(bool shown, bool pressable) {
    if (!spinButton) return;
    engine::SetShown(spinButton.Get(), shown);
    spinButton->interactable = pressable;
    if (auto* image = spinButton->GetObject().GetComponent<engine::Image>()) {
        image->color = pressable ? kWhite : kGrey;
    }
}

void SpinWheel::SpinButtonPressed() {
    SoundPool::Click();
    if (wheel) wheel->Spin();
    // Static, so a SpinWheel started later in the same run offers the video in place of the free
    // spin.
    isSpinWheelDone = true;
}

void SpinWheel::OnSpinStarted() {
    engine::Log::Info("Spin Started");
    ++spinsStarted;
    SetSpinButton(true, false);
    // Saved at the start of the turn, so an interruption from here on leaves a prize that the next
    // Start can pay.
    if (wheel) engine::Prefs::Active().SetString(kPendingPrizeKey, Stored(wheel->DrawnPiece()));
}

void SpinWheel::OnSpinEnded(const engine::PrizePiece& piece) {
    engine::Log::Info("Spin end :");
    engine::Log::Info("Label   : " + piece.label);
    engine::Log::Info("Amount  : " + std::to_string(piece.amount));
    Award(piece);
}

void SpinWheel::Award(const engine::PrizePiece& piece) {
    engine::Prefs& store = engine::Prefs::Active();
    if (store.GetString(kPendingPrizeKey, "").empty()) return;  // paid already
    // The pending prize is cleared and paid as one: never cleared unpaid, never paid twice.
    store.Transaction([&] {
        store.SetString(kPendingPrizeKey, "");
        PrizePayout::Pay(piece.label, piece.amount);
    });
    if (img && !piece.icon.empty()) img->sprite = engine::SpriteAtlas::Get(piece.icon);
    if (txt) txt->text = std::to_string(piece.amount);
    // A "Stars" piece of 0 is a valid piece, yet it is worded like a blank one because the amount
    // must be above 0.
    Word(piece.amount > 0 && PrizePayout::CanPay(piece.label, piece.amount));
    if (rewardPanel) rewardPanel->SetActive(true);
}

// A blank piece is no win: the panel does not say "You Won!" over a 0, nor offer to collect it.
void SpinWheel::Word(bool paid) {
    // Each text changes only if its replacement was authored. The saved wording is put back on a
    // win, so a blank result does not linger on the next prize.
    if (title && !emptyTitle.empty()) title->text = paid ? wonTitle_ : emptyTitle;
    if (collectLabel && !emptyButtonText.empty()) collectLabel->text = paid ? collectText_ : emptyButtonText;
}

void SpinWheel::GoHome() {
    SoundPool::Click();
    if (UIManager::instance) UIManager::instance->EnablePage(PageSlot::Menu);
}

void SpinWheel::ClosePanel() {
    SoundPool::Click();
    if (rewardPanel) rewardPanel->SetActive(false);
    engine::SetShown(spinButton.Get(), false);
    engine::SetShown(watchVideoButton.Get(), true);
}

void SpinWheel::OnWatchVideo() {
    SoundPool::Click();
    if (!AdManager::Instance) return;
    // An unrewarded video leaves both buttons as they are, and so does a result that arrives after
    // this component is gone.
    AdManager::Instance->ShowRewardVideoWithCallback([self = engine::Ref<SpinWheel>(this)](bool rewarded) {
        if (rewarded && self) self->ExtraSpinSuccessEvent();
    });
}

// Opens one more press: OnSpinStarted greys the button again, and ClosePanel brings the video
// button back.
void SpinWheel::ExtraSpinSuccessEvent() {
    engine::SetShown(watchVideoButton.Get(), false);
    SetSpinButton(true, true);
}

}  // namespace _0_Quarrion::Scripts
