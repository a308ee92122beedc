#pragma once
// DontDestroyOnLoad: keeps its object, with everything under it, alive across scene loads. The
// shell's object carries it, so the shell sees the game scene load and lasts the whole run.

#include "platform/core/Component.h"

class DontDestroyOnLoad : public engine::Component {
public:
    // Only a root object can survive a load; on any other the error is logged and nothing changes.
    void Awake() override;
};
