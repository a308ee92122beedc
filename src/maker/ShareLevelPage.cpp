/*
 * Turns one of the player's levels into an address and presents it for sharing. Open does the work
 * in order: it encodes the level into address_, tries to draw that as a QR code, fills in the
 * texts and only then enables the page. ShareLink later hands out the same address_, so what is
 * scanned and what is sent agree. Failing to make the address stops Open, while failing to draw
 * the code does not.
 */
#include "maker/ShareLevelPage.h"

#include <algorithm>

#include "game/level/LevelCode.h"
#include "maker/MakerPage.h"
#include "maker/MyLevels.h"
#include "maker/MyLevelsList.h"
#include "maker/TextMarks.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/device/PageAddress.h"
#include "platform/device/ShareSheet.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/AdManager.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {
namespace {

void Toast(const std::string& text) {
    if (AdManager::Instance) AdManager::Instance->ShowToast(text);
}

}  // namespace

void ShareLevelPage::Describe(engine::ComponentDescriptor<ShareLevelPage>& d) {
    d.Field("qrImage", &ShareLevelPage::qrImage)
        .Field("noCodeNote", &ShareLevelPage::noCodeNote)
        .Field("titleText", &ShareLevelPage::titleText)
        .Field("addressText", &ShareLevelPage::addressText)
        .Field("addressStart", &ShareLevelPage::addressStart)
        .Field("title", &ShareLevelPage::title)
        .Field("subject", &ShareLevelPage::subject)
        .Field("copiedToast", &ShareLevelPage::copiedToast)
        .Field("failedToast", &ShareLevelPage::failedToast)
        .Field("shownCharacters", &ShareLevelPage::shownCharacters)
        .Method("ShareLink", &ShareLevelPage::ShareLink)
        .Method("Back", &ShareLevelPage::Back);
}

ShareLevelPage* ShareLevelPage::OnPage() {
    return OnMakerPage<ShareLevelPage>(PageSlot::ShareLevel);
}

bool ShareLevelPage::Open(int number) {
    MyLevels* mine = MyLevels::Active();
    UIManager* ui = UIManager::instance;
    if (!mine || !ui) return false;
    try {
        // In the browser the page's own address leads there; elsewhere the authored start stands.
        const std::string page = engine::PageAddress();
        // addressStart already ends with its key, whereas the page's address needs "#" and the key
        // added. The assignment happens after Load and Encode have succeeded, so a throw leaves
        // the earlier address_ whole.
        address_ = (page.empty() ? addressStart : page + "#" + LevelCode::kAddressKey) +
                   LevelCode::Encode(mine->Load(number));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("share level: ") + e.what());
        Toast(e.what());
        return false;
    }
    // A picture of very many colours can make an address too long for a QR code; the page says so
    // where the code would be, and its link still goes.
    bool drawn = false;
    try {
        const engine::Picture qr = LevelCode::QrPicture(address_);
        if (qrImage) qrImage->sprite = engine::Sprite::WholeTexture(qr.ToTexture("level-qr"), "level-qr");
        drawn = true;
        // The picture is 8 wider than the count logged: a width of 45 is reported as 37 modules.
        engine::Log::Info("share level: a QR code of " + std::to_string(qr.Width() - 8) + " modules a side");
    } catch (const LevelCodeError& e) {
        engine::Log::Error(std::string("share level: ") + e.what());
    }
    // The image and the note are set to opposite states on each Open, which also undoes what the
    // previous level left.
    if (qrImage) qrImage->GetObject().SetActive(drawn);
    if (noCodeNote) noCodeNote->SetActive(!drawn);
    // Reached once the address exists, even if no QR code could be drawn.
    mine->NoteShared(number);
    if (titleText) titleText->text = FillIn(title, "{n}", std::to_string(number));
    if (addressText) {
        // The floor of 1 keeps a zero or negative setting from becoming an empty text or, once
        // cast to size_t, a huge length. With 48, an address of 60 is cut to 48 and gets the
        // ellipsis, while one of exactly 48 is shown whole.
        const size_t shown = static_cast<size_t>(std::max(shownCharacters, 1));
        addressText->text = address_.size() > shown ? address_.substr(0, shown) + "…" : address_;
    }
    engine::Log::Info("share level: " + address_);
    ui->EnablePage(PageSlot::ShareLevel);
    return true;
}

void ShareLevelPage::ShareLink() {
    // The address is empty until an Open has succeeded, so there is nothing to share before that.
    if (address_.empty()) return;
    // A browser's share sheet answers once the person has chosen, maybe after this page is gone.
    engine::Ref<ShareLevelPage> self(this);
    engine::ShareSheet::Active().Share(subject, address_, [self](engine::ShareResult result) {
        if (!self) return;
        // Only these two results are announced; any other ends without a toast.
        if (result == engine::ShareResult::CopiedToClipboard) Toast(self->copiedToast);
        if (result == engine::ShareResult::Failed) Toast(self->failedToast);
    });
}

void ShareLevelPage::Back() {
    // Going through the list's Open, not just enabling its page, also rebuilds the tiles.
    if (MyLevelsList* list = MyLevelsList::OnPage()) list->Open();
}

}  // namespace _0_Quarrion::Scripts
