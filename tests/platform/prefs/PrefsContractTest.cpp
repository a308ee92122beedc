// The behaviour every preferences store shares, run against each implementation. Reopen() starts
// a new store on the same file for SqlitePrefs, so what is read back there came from the disk.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/log/ScopedLogCapture.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/prefs/TempFolder.h"

namespace engine {
namespace {

// The fixture runs once for each store type. Member order matters: store_ is declared last and so
// destroyed first, which closes the store before the log capture ends and before folder_ deletes
// the file beneath it.
template <typename Store>
class PrefsContract : public ::testing::Test {
protected:
    PrefsContract() { Open(); }
    // Runs before the members are destroyed, so it sees what opening, reading and writing logged,
    // but not what closing the last store may log. A test on this fixture therefore must not
    // provoke a logged error.
    ~PrefsContract() override { EXPECT_TRUE(log_.Sink().Lines().empty()) << "unexpected log lines"; }

    Prefs& prefs() { return *store_; }
    // Does nothing for MemoryPrefs, where a new store would start empty. For SqlitePrefs it
    // destroys the old store, so a Prefs reference taken earlier dangles; call prefs() again
    // afterwards.
    void Reopen() {
        if constexpr (std::is_same_v<Store, SqlitePrefs>) Open();
    }

private:
    void Open() {
        // The old store must be gone before the new one opens the same file; assigning alone would
        // construct the new one first.
        store_.reset();
        if constexpr (std::is_same_v<Store, SqlitePrefs>) {
            store_ = std::make_unique<SqlitePrefs>(folder_ / SqlitePrefs::DefaultFileName);
        } else {
            store_ = std::make_unique<Store>();
        }
    }

    testing::TempFolder folder_;
    ScopedLogCapture log_;
    std::unique_ptr<Prefs> store_;
};

using Stores = ::testing::Types<MemoryPrefs, SqlitePrefs>;
TYPED_TEST_SUITE(PrefsContract, Stores);

TYPED_TEST(PrefsContract, AbsentKeysReadTheirDefaults) {
    Prefs& prefs = this->prefs();
    EXPECT_FALSE(prefs.HasKey("classicEasyLevels"));
    EXPECT_EQ(prefs.GetInt("classicEasyLevels"), 0);
    EXPECT_EQ(prefs.GetInt("classicEasyLevels", 1), 1);
    EXPECT_EQ(prefs.GetFloat("PlayedTime"), 0.0f);
    EXPECT_EQ(prefs.GetFloat("PlayedTime", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("IsRated"), "");
    EXPECT_EQ(prefs.GetString("IsRated", "false"), "false");
    // Asked again because reading with a default must not create the key.
    EXPECT_FALSE(prefs.HasKey("classicEasyLevels"));
}

TYPED_TEST(PrefsContract, EachTypeRoundTripsIncludingExtremes) {
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    const float floats[] = {0.0f,        -0.0f,        1.5f,
                            -1234.5678f, FLT_MAX,      -FLT_MAX,
                            FLT_MIN,     FLT_TRUE_MIN, std::numeric_limits<float>::infinity()};
    // The empty text is a stored value, not a missing one; the reads below pass "absent" as the
    // default to tell the two apart.
    const std::string texts[] = {"638712345678901234", "", "false", std::string(100000, 'x')};
    for (size_t i = 0; i < std::size(ints); ++i) this->prefs().SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i)
        this->prefs().SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(texts); ++i)
        this->prefs().SetString("text" + std::to_string(i), texts[i]);
    this->Reopen();

    Prefs& prefs = this->prefs();
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(prefs.GetInt("int" + std::to_string(i), 99), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float read = prefs.GetFloat("float" + std::to_string(i), 99.0f);
        EXPECT_EQ(read, floats[i]);
        // -0.0f == 0.0f holds, so only the sign bit shows that the negative zero kept its sign.
        EXPECT_EQ(std::signbit(read), std::signbit(floats[i]));
    }
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(prefs.GetString("text" + std::to_string(i), "absent"), texts[i]);
    }
}

TYPED_TEST(PrefsContract, LastWriteWins) {
    for (int value = 0; value < 5; ++value) this->prefs().SetInt("SessionCount", value);
    this->Reopen();
    EXPECT_EQ(this->prefs().GetInt("SessionCount"), 4);
}

TYPED_TEST(PrefsContract, KeysAreCaseSensitive) {
    Prefs& prefs = this->prefs();
    prefs.SetInt("DiamondsCount", 40);
    prefs.SetInt("diamondsCount", 7);

    EXPECT_EQ(prefs.GetInt("DiamondsCount"), 40);
    EXPECT_EQ(prefs.GetInt("diamondsCount"), 7);
    EXPECT_FALSE(prefs.HasKey("DIAMONDSCOUNT"));
}

TYPED_TEST(PrefsContract, ReadingWithAnotherTypeGivesThatReadsDefaultAndKeepsTheValue) {
    Prefs& prefs = this->prefs();
    // With 0 stored, the GetInt after the mismatched reads passes 1 as its default, so getting 0
    // proves that they left the value in place.
    prefs.SetInt("GameSound", 0);

    EXPECT_EQ(prefs.GetFloat("GameSound", 3.0f), 3.0f);
    EXPECT_EQ(prefs.GetFloat("GameSound"), 0.0f);
    EXPECT_EQ(prefs.GetString("GameSound", "on"), "on");
    EXPECT_EQ(prefs.GetString("GameSound"), "");
    EXPECT_TRUE(prefs.HasKey("GameSound"));
    EXPECT_EQ(prefs.GetInt("GameSound", 1), 0);

    prefs.SetString("BonusClaimed_0", "true");
    EXPECT_EQ(prefs.GetInt("BonusClaimed_0", 5), 5);
    EXPECT_EQ(prefs.GetString("BonusClaimed_0"), "true");
}

TYPED_TEST(PrefsContract, WritingAnotherTypeReplacesValueAndType) {
    Prefs& prefs = this->prefs();
    prefs.SetInt("MyAdCoins", 100);
    prefs.SetFloat("MyAdCoins", 0.5f);
    EXPECT_EQ(prefs.GetInt("MyAdCoins", -1), -1);
    EXPECT_EQ(prefs.GetFloat("MyAdCoins"), 0.5f);

    prefs.SetString("MyAdCoins", "12");
    // "12" would parse as a number, yet the typed reads still give their defaults: nothing is
    // converted between types.
    EXPECT_EQ(prefs.GetFloat("MyAdCoins", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetInt("MyAdCoins", -1), -1);
    EXPECT_EQ(prefs.GetString("MyAdCoins"), "12");

    // The type must survive the disk as well as the value, hence the reopening before the last two
    // reads.
    prefs.SetInt("MyAdCoins", 3);
    this->Reopen();
    EXPECT_EQ(this->prefs().GetInt("MyAdCoins"), 3);
    EXPECT_EQ(this->prefs().GetString("MyAdCoins", "gone"), "gone");
}

TYPED_TEST(PrefsContract, NanFloatsStayNan) {
    this->prefs().SetFloat("PlayedTime", std::numeric_limits<float>::quiet_NaN());
    this->Reopen();
    // NaN compares unequal to itself, so EXPECT_EQ would fail. SQLite turns a NaN bound as a
    // double into NULL, and a store that binds floats that way must still tell it from an absent
    // key, which reads as 1.0f here.
    EXPECT_TRUE(std::isnan(this->prefs().GetFloat("PlayedTime", 1.0f)));
}

TYPED_TEST(PrefsContract, SpecialCharactersRoundTrip) {
    // The explicit length 10 keeps the zero byte and what follows; without it the string would end
    // at "nul". Each text serves as a key and, with "!" added, as a value, the empty one included.
    const std::string texts[] = {"it's",          "say \"hi\"", "'; DROP TABLE prefs; --",      "经典关卡 1",
                                 "ÿ emoji 🎮",     "",           std::string("nul\0inside", 10), "line\nbreak",
                                 "%s %d ?1 :name"};
    for (const std::string& text : texts) {
        this->prefs().SetString(text, text + "!");
        this->prefs().SetInt("count " + text, static_cast<int>(text.size()));
    }
    this->Reopen();
    Prefs& prefs = this->prefs();
    for (const std::string& text : texts) {
        EXPECT_EQ(prefs.GetString(text), text + "!") << text;
        EXPECT_EQ(prefs.GetInt("count " + text, -1), static_cast<int>(text.size())) << text;
    }
    // A key cut at its zero byte would have been stored under this name.
    EXPECT_FALSE(prefs.HasKey("nul"));
}

}  // namespace
}  // namespace engine
