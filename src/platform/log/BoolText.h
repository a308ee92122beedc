#pragma once
// Flags in log lines: the game's log texts write a bool as "True" or "False".

namespace engine {

inline const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace engine
