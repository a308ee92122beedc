#pragma once
// The one page of the manager's list that is switched on, for tests that follow the page switch:
// none, or more than one, is no slot. Failures print a slot by its number.

#include <optional>
#include <ostream>

#include "platform/core/Object.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {

inline void PrintTo(PageSlot slot, std::ostream* out) {
    *out << "page slot " << SlotNumber(slot);
}

}  // namespace _0_Quarrion::Scripts

namespace test {

inline std::optional<_0_Quarrion::Scripts::PageSlot> VisibleSlot(const _0_Quarrion::Scripts::UIManager& ui) {
    std::optional<_0_Quarrion::Scripts::PageSlot> visible;
    int shown = 0;
    for (size_t slot = 0; slot < ui.gamePagesList.size(); ++slot) {
        if (ui.gamePagesList[slot] && ui.gamePagesList[slot]->ActiveSelf()) {
            visible = static_cast<_0_Quarrion::Scripts::PageSlot>(slot);
            ++shown;
        }
    }
    return shown == 1 ? visible : std::nullopt;
}

}  // namespace test
