/*
 * Turns a label into one stored counter, adds the amount, redraws that counter if a page manager
 * exists, and chimes. A refused amount or an unknown label returns before the chime.
 */
#include "rewards/PrizePayout.h"

#include "game/state/GameEnums.h"
#include "platform/log/Log.h"
#include "shell/SoundPool.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {

// These labels must match the branches of Pay, or CanPay would promise a prize that Pay turns
// down.
bool PrizePayout::Pays(const std::string& label) {
    return label == "Stars" || label == "Keys" || label == "Diamonds";
}

bool PrizePayout::Pay(const std::string& label, int amount) {
    if (amount < 0) {
        engine::Log::Error("prize: " + std::to_string(amount) + " " + label +
                           " would take from the player; nothing is paid");
        return false;
    }
    UIManager* ui = UIManager::instance;
    if (label == "Stars") {
        GameEnums::AddStars(amount);
        if (ui) ui->UpdateStarsCount();
    } else if (label == "Keys") {
        GameEnums::AddKeys(amount);
        if (ui) ui->UpdateKeysUI();
    } else if (label == "Diamonds") {
        GameEnums::AddDiamonds(amount);
        if (ui) ui->UpdateDiamondsCount();
    } else {
        return false;
    }
    SoundPool::ChimeReward();
    return true;
}

}  // namespace _0_Quarrion::Scripts
