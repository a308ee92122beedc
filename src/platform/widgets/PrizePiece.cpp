/*
 * Picks a prize by laying the positive chances end to end and finding the stretch in which one
 * random draw lands. The reader for scene files rejects negative chances, while the draw itself
 * counts them as 0, so pieces built in code are covered too.
 */
#include "platform/widgets/PrizePiece.h"

#include <algorithm>

#include "platform/random/Random.h"

namespace engine {
namespace {

float Weight(const PrizePiece& piece) {
    return std::max(piece.chance, 0.0f);
}

}  // namespace

int PickPrizeIndex(const std::vector<PrizePiece>& pieces) {
    if (pieces.empty()) return -1;
    double total = 0.0;
    for (const PrizePiece& piece : pieces) total += Weight(piece);
    // With no positive chance the loop below would skip every piece and return -1, so this case
    // draws by index.
    if (total <= 0.0) return Random::Range(0, static_cast<int>(pieces.size()));

    // The draw is in [0, total] with both ends possible; the top end goes to the last piece that
    // can win, so a zero-chance piece is never picked.
    double draw = Random::Range(0.0f, static_cast<float>(total));
    double reached = 0.0;
    int lastWinnable = -1;
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        // Chances 5, 0 and 3 total 8. A draw of 4.9 gives index 0; 5 is not below the first sum,
        // so it passes over the zero piece and gives index 2. A draw of exactly 8 passes both sums
        // and falls back to lastWinnable, also 2.
        if (Weight(pieces[i]) <= 0.0f) continue;
        reached += Weight(pieces[i]);
        lastWinnable = i;
        if (draw < reached) return i;
    }
    return lastWinnable;
}

void FieldCodec<PrizePiece>::Read(const nlohmann::json& value, LoadContext& ctx, PrizePiece& out) {
    if (!value.is_object())
        ctx.Fail("a wheel piece is an object like {\"label\": \"Stars\", ...}, got " + Excerpt(value));
    for (const char* required : {"label", "amount", "chance"}) {
        if (!value.contains(required))
            ctx.Fail(std::string("wheel piece has no \"") + required + "\": " + Excerpt(value));
    }
    // Clears values left from an earlier read, so a piece without an icon gets the defaults: an
    // empty name and index -1.
    out = PrizePiece{};
    for (const auto& [key, field] : value.items()) {
        if (key == "icon") {
            // The JSON type decides which field is filled: an integer sets iconIndex, anything
            // else is read as a sprite name.
            if (field.is_number_integer()) {
                FieldCodec<int>::Read(field, ctx, out.iconIndex);
            } else {
                FieldCodec<std::string>::Read(field, ctx, out.icon);
            }
        } else if (key == "label") {
            FieldCodec<std::string>::Read(field, ctx, out.label);
        } else if (key == "amount") {
            FieldCodec<int>::Read(field, ctx, out.amount);
        } else if (key == "chance") {
            FieldCodec<float>::Read(field, ctx, out.chance);
            if (out.chance < 0.0f) ctx.Fail("wheel piece chance must be 0 or more, got " + Excerpt(field));
        } else {
            // Reporting unknown keys brings a misspelt "icon" to light, which the check for
            // required keys would not notice.
            ctx.Fail("unknown wheel piece key \"" + key + "\"");
        }
    }
}

}  // namespace engine
