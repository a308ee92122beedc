/*
 * Start and each Update compare the screen's shape with the hint's own switch, calling SetActive
 * only when they differ.
 */
#include "shell/LandscapeHint.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Object.h"
#include "platform/render/Screen.h"

void LandscapeHint::Describe(engine::ComponentDescriptor<LandscapeHint>& d) {
    d.Field("hint", &LandscapeHint::hint);
}

void LandscapeHint::Follow() {
    const bool wide = engine::Screen::Landscape();
    if (hint && hint->ActiveSelf() != wide) hint->SetActive(wide);
}
