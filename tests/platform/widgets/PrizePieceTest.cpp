/*
 * Covers the weighted draw of a prize piece and the reading of pieces from JSON. The draw tests
 * replace the random source for their scope, either with a seeded one for statistics or with a
 * scripted one that hands out chosen numbers, so results repeat exactly. The codec tests parse
 * small JSON snippets and check the fields, or the text of the load error.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/LoadContext.h"
#include "platform/random/ScopedRandom.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/widgets/PrizePiece.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Only the chances matter to the draw, so all other fields get the same filler.
std::vector<PrizePiece> WithChances(std::initializer_list<float> chances) {
    std::vector<PrizePiece> pieces;
    for (float chance : chances) pieces.push_back({"", -1, "Stars", 10, chance});
    return pieces;
}

TEST(PickPrizeIndex, WinsInProportionToTheChancesOverManySeededSpins) {
    ScopedRandom random(20240611);
    // The chances add up to 10, so the expected shares are 0.1, 0.2, 0 and 0.7. Over 20000 spins
    // the standard deviation of a share is at most about 0.0033, so 0.015 leaves ample room.
    const std::vector<PrizePiece> pieces = WithChances({1, 2, 0, 7});
    std::vector<int> wins(pieces.size(), 0);
    const int spins = 20000;
    for (int i = 0; i < spins; ++i) ++wins[PickPrizeIndex(pieces)];
    EXPECT_NEAR(wins[0] / double(spins), 0.1, 0.015);
    EXPECT_NEAR(wins[1] / double(spins), 0.2, 0.015);
    EXPECT_EQ(wins[2], 0);
    EXPECT_NEAR(wins[3] / double(spins), 0.7, 0.015);
}

struct ScriptedPick {
    float draw;  // the real drawn in [0, total]
    int expected;
};

// Zero-chance pieces have no room on the line, not even at its ends.
TEST(PickPrizeIndex, NeverPicksAZeroChancePieceEvenAtTheEndsOfTheDraw) {
    // The total is 4: piece 1 holds the stretch from 0 to 1 and piece 3 the one from 1 to 4. A
    // draw of exactly 1.0 belongs to piece 3, and the top, 4.0, still goes to piece 3 rather than
    // the empty piece 4.
    const std::vector<PrizePiece> pieces = WithChances({0, 1, 0, 3, 0});
    for (const ScriptedPick& pick : std::vector<ScriptedPick>{{0.0f, 1}, {0.999f, 1}, {1.0f, 3}, {4.0f, 3}}) {
        auto script = std::make_unique<ScriptedRandom>();
        script->PushFloat(pick.draw);
        ScopedRandom random(std::move(script));
        EXPECT_EQ(PickPrizeIndex(pieces), pick.expected) << "draw " << pick.draw;
    }
}

TEST(PickPrizeIndex, TreatsNegativeChancesAsZero) {
    ScopedRandom random(7);
    // Adding -5 as it stands would make the total -4; counted as zero, it leaves piece 1 as the
    // sole winner.
    const std::vector<PrizePiece> pieces = WithChances({-5, 1});
    for (int i = 0; i < 200; ++i) EXPECT_EQ(PickPrizeIndex(pieces), 1);
}

TEST(PickPrizeIndex, AllZeroChancesPickUniformlyAndAnEmptyWheelPicksNothing) {
    auto script = std::make_unique<ScriptedRandom>();
    // With no chance to weigh, the pick asks for an integer instead of a real, and that integer is
    // the index.
    script->PushInt(2);
    ScopedRandom random(std::move(script));
    EXPECT_EQ(PickPrizeIndex(WithChances({0, 0, 0})), 2);
    EXPECT_EQ(PickPrizeIndex({}), -1);  // draws nothing: the script would throw
}

class PrizePieceCodecTest : public ::testing::Test {
protected:
    PrizePiece Read(const char* json) {
        PrizePiece piece;
        FieldCodec<PrizePiece>::Read(nlohmann::json::parse(json), ctx, piece);
        return piece;
    }
    // Only LoadError is turned into text; another exception type fails the test. The fallback text
    // matches none of the expected messages, so a bad piece that is accepted fails too.
    std::string ErrorOf(const char* json) {
        try {
            Read(json);
        } catch (const LoadError& e) {
            return e.what();
        }
        return "no error";
    }

    Engine engine;
    LoadContext ctx{engine.GetScene(), "assets/scenes/InGame.json"};
};

TEST_F(PrizePieceCodecTest, ReadsAPieceWithASpriteNameOrAnIconIndex) {
    PrizePiece named = Read(R"({"icon": "wheel_diamond", "label": "Diamonds", "amount": 20, "chance": 2.5})");
    EXPECT_EQ(named.icon, "wheel_diamond");
    // The type of "icon" decides which field is filled: a string sets the name and leaves the
    // index at -1, a number sets the index and leaves the name empty.
    EXPECT_EQ(named.iconIndex, -1);
    EXPECT_EQ(named.label, "Diamonds");
    EXPECT_EQ(named.amount, 20);
    EXPECT_EQ(named.chance, 2.5f);

    PrizePiece indexed = Read(R"({"icon": 3, "label": "Keys", "amount": 1, "chance": 0})");
    EXPECT_EQ(indexed.icon, "");
    EXPECT_EQ(indexed.iconIndex, 3);
}

TEST_F(PrizePieceCodecTest, BadPiecesAreContentErrorsNamingTheProblem) {
    struct Bad {
        const char* json;
        const char* error;
    };
    // A negative chance is refused here at load, although PickPrizeIndex would count it as zero.
    // Every message must also name the scene file from the context.
    for (const Bad& bad : std::vector<Bad>{
             {R"([1, 2])", "a wheel piece is an object"},
             {R"({"label": "Stars", "amount": 5})", "wheel piece has no \"chance\""},
             {R"({"label": "Stars", "amount": 5, "chance": -1})", "chance must be 0 or more, got -1"},
             {R"({"label": "Stars", "amount": "many", "chance": 1})", "expected an integer"},
             {R"({"label": "Stars", "amount": 5, "chance": 1, "colour": 2})",
              "unknown wheel piece key \"colour\""},
         }) {
        EXPECT_THAT(ErrorOf(bad.json), HasSubstr(bad.error)) << bad.json;
        EXPECT_THAT(ErrorOf(bad.json), HasSubstr("assets/scenes/InGame.json")) << bad.json;
    }
}

}  // namespace
}  // namespace engine
