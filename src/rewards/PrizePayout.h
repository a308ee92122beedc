#pragma once
// PrizePayout: pays a prize named by its label ("Stars", "Keys", "Diamonds") into the saved
// counters, saturating at their limit, and redraws that counter on the page manager at once. The
// wheel, the daily calendar and the gift box pay through it.

#include <string>

namespace _0_Quarrion::Scripts {

struct PrizePayout {
    // True if the label names a counter; false (and nothing paid) for any other label, and for an
    // amount below 0, which would take from the player (reported).
    static bool Pay(const std::string& label, int amount);
    static bool Pays(const std::string& label);
    // Whether a prize of that label and amount pays: a counter's label and an amount of 0 or more.
    static bool CanPay(const std::string& label, int amount) { return Pays(label) && amount >= 0; }
};

}  // namespace _0_Quarrion::Scripts
