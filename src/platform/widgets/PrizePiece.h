#pragma once
// One piece of a prize wheel (icon, label, amount, chance) and the weighted draw that picks the
// winner. Scene files write a piece as
//   {"icon": "wheel_diamond", "label": "Diamonds", "amount": 20, "chance": 5}
// where "icon" is a sprite name or an index into the page's own icon list, and may be left out.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/FieldCodec.h"

namespace engine {

struct PrizePiece {
    std::string icon;    // sprite name, or empty
    int iconIndex = -1;  // index into the page's icon list, or -1
    std::string label;   // what the prize is ("Stars", "Keys", "Diamonds", ...)
    int amount = 0;
    float chance = 0.0f;  // relative weight, 0 or more; 0 never wins while another piece can
};

// The index of a piece drawn through the engine's random source (Random), with a probability
// proportional to its chance. Negative chances count as 0. When every chance is 0 each piece is
// equally likely. One draw per call; -1 (and no draw) for an empty list.
int PickPrizeIndex(const std::vector<PrizePiece>& pieces);

// Reads a piece; "label", "amount" and "chance" must be given, a negative chance or an unknown key
// is a content error.
template <>
struct FieldCodec<PrizePiece> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, PrizePiece& out);
};

}  // namespace engine
