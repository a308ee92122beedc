#pragma once
// The maker's pages reach each other through the game scene's page slots.

#include "platform/core/Object.h"
#include "ui/PageSlot.h"
#include "ui/UIManager.h"

namespace _0_Quarrion::Scripts {

// The component T of the page in `slot`, or null while no game scene holds that page.
template <class T>
T* OnMakerPage(PageSlot slot) {
    engine::Object* page = UIManager::instance ? UIManager::instance->PageObject(slot) : nullptr;
    return page ? page->GetComponent<T>() : nullptr;
}

}  // namespace _0_Quarrion::Scripts
