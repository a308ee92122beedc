/*
 * Registers the four test popups as engine components, each with its Open method under that name.
 */
#include "shell/TestPopups.h"

#include "platform/core/ComponentRegistry.h"

namespace shell_tests {
namespace {

template <typename T>
bool RegisterPopup(const char* name) {
    return engine::RegisterComponent<T>(name, [](auto& d) { d.Method("Open", &T::Open); });
}

// Initialising this constant runs the registrations, left to right, stopping at the first false.
const bool kRegistered =
    RegisterPopup<TestMenuAdvert>("TestMenuAdvert") && RegisterPopup<TestRatePrompt>("TestRatePrompt") &&
    RegisterPopup<TestDailyBonus>("TestDailyBonus") && RegisterPopup<TestGiftBox>("TestGiftBox");

}  // namespace
}  // namespace shell_tests
