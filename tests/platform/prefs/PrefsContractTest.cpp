// The behaviour every preferences store shares, run against each implementation. Reopen() starts
// a new store on the same file for SqlitePrefs, so what is read back there came from the disk.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "platform/log/ScopedLogCapture.h"
#include "platform/prefs/MemoryPrefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "platform/prefs/TempFolder.h"

namespace engine {
namespace {

// Gives each test a newly opened store in its own temporary folder, with the log captured. Tests
// reach the store through the Prefs interface only, so the same body runs for both
// implementations.
template <typename Store>
class PrefsContract : public ::testing::Test {
protected:
    PrefsContract() { Open(); }
    // Makes silence part of every test: one that provokes log lines on purpose has to clear them
    // before it ends. The body runs before the members are destroyed, so the store is still open
    // here.
    ~PrefsContract() override { EXPECT_TRUE(log_.Sink().Lines().empty()) << "unexpected log lines"; }

    // The reference is good only until Reopen(), which destroys the SqlitePrefs object behind it;
    // tests call prefs() again afterwards.
    Prefs& prefs() { return *store_; }
    MemorySink& LogLines() { return log_.Sink(); }
    void Reopen() {
        // A memory store is kept as it is, because its values live only in the object and a new
        // one would have lost them.
        if constexpr (std::is_same_v<Store, SqlitePrefs>) Open();
    }

private:
    void Open() {
        // Destroys the old store before the new one is built. Assigning alone would construct the
        // second store on the same file while the first was still open.
        store_.reset();
        if constexpr (std::is_same_v<Store, SqlitePrefs>) {
            store_ = std::make_unique<SqlitePrefs>(folder_ / SqlitePrefs::DefaultFileName);
        } else {
            store_ = std::make_unique<Store>();
        }
    }

    // Declared first so that it is destroyed last: the store goes before the log capture and the
    // folder that holds its file.
    testing::TempFolder folder_;
    ScopedLogCapture log_;
    std::unique_ptr<Prefs> store_;
};

using Stores = ::testing::Types<MemoryPrefs, SqlitePrefs>;
// Runs every TYPED_TEST below once per store type. The fixture is a template base there, which is
// why the bodies need `this->` to reach its members.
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
    // Asked again after the reads: handing out a default must not create the key.
    EXPECT_FALSE(prefs.HasKey("classicEasyLevels"));
}

TYPED_TEST(PrefsContract, EachTypeRoundTripsIncludingExtremes) {
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    // NaN is missing because it never compares equal to itself; it has a test of its own below.
    // FLT_TRUE_MIN is the smallest subnormal, lost if anything on the way flushes such values to
    // zero.
    const float floats[] = {0.0f,        -0.0f,        1.5f,
                            -1234.5678f, FLT_MAX,      -FLT_MAX,
                            FLT_MIN,     FLT_TRUE_MIN, std::numeric_limits<float>::infinity()};
    // The 18 digits do not fit in an int, so the text must come back as text and not by way of a
    // number.
    const std::string texts[] = {"638712345678901234", "", "false", std::string(100000, 'x')};
    for (size_t i = 0; i < std::size(ints); ++i) this->prefs().SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i)
        this->prefs().SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(texts); ++i)
        this->prefs().SetString("text" + std::to_string(i), texts[i]);
    this->Reopen();

    Prefs& prefs = this->prefs();
    // The default 99 is not among the stored values, so a lost key cannot pass for a stored one.
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(prefs.GetInt("int" + std::to_string(i), 99), ints[i]);
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float read = prefs.GetFloat("float" + std::to_string(i), 99.0f);
        EXPECT_EQ(read, floats[i]);
        // -0.0f == 0.0f holds, so the comparison above would not notice a lost sign.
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

// Covers texts with padding, a sign or a zero fraction, and reals without a fraction. "777.0"
// reads as 777 and AddInt then makes it 778.
TYPED_TEST(PrefsContract, AWholeNumberStoredAsARealOrATextReadsAsThatNumber) {
    struct Case {
        const char* key;
        PrefValue stored;
        int reads;
    };
    const Case cases[] = {{"text", std::string("777"), 777},
                          {"padded", std::string(" 777 "), 777},
                          {"signed", std::string("+12"), 12},
                          {"minus", std::string("-4"), -4},
                          {"textReal", std::string("777.0"), 777},
                          {"real", 777.0f, 777},
                          {"negativeReal", -3.0f, -3},
                          {"least", std::string("-2147483648"), INT_MIN}};
    Prefs& prefs = this->prefs();
    for (const Case& c : cases) {
        // Stores through the setter for the type the variant holds, so the value is kept as a real
        // or a text and not as an integer.
        if (const float* real = std::get_if<float>(&c.stored)) {
            prefs.SetFloat(c.key, *real);
        } else {
            prefs.SetString(c.key, std::get<std::string>(c.stored));
        }
    }
    this->Reopen();
    for (const Case& c : cases) {
        // No case expects 5, so getting the default shows up as a failure.
        EXPECT_EQ(this->prefs().GetInt(c.key, 5), c.reads) << c.key;
        EXPECT_EQ(this->prefs().AddInt(c.key, 1), c.reads + 1) << c.key << ": a delta adds to it";
    }
    this->prefs().SetInt("GameSound", 2);
    EXPECT_EQ(this->prefs().GetFloat("GameSound", 3.0f), 2.0f) << "an integer reads as a float too";
}

TYPED_TEST(PrefsContract, AValueHoldingNoWholeNumberIsReportedOnceReadsAbsentAndIsLeftAsItIs) {
    Prefs& prefs = this->prefs();
    // Near misses of the accepted forms: "7x" has a trailing letter, "1.5" a real fraction, and
    // "99999999999" is beyond INT_MAX.
    const std::string texts[] = {"", "seven", "7x", "1.5", "99999999999", "true"};
    for (size_t i = 0; i < std::size(texts); ++i) prefs.SetString("text" + std::to_string(i), texts[i]);
    prefs.SetFloat("real", 2.5f);
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    // Three rounds over eight keys make 24 failed reads, yet only eight log lines are expected.
    for (int read = 0; read < 3; ++read) {
        for (size_t i = 0; i < std::size(texts); ++i)
            EXPECT_EQ(prefs.GetInt("text" + std::to_string(i), 9), 9);
        EXPECT_EQ(prefs.GetInt("real", 9), 9);
        EXPECT_EQ(prefs.GetInt("nan", 9), 9);
    }
    const auto errors = this->LogLines().Texts(LogLevel::Error);
    // Six texts plus the two floats. As an ASSERT it also protects the indexing of errors[0],
    // which belongs to the key read first.
    ASSERT_EQ(errors.size(), std::size(texts) + 2) << "one line per key, however often it is read";
    EXPECT_NE(errors[0].find("\"text0\" holds no whole number"), std::string::npos) << errors[0];
    // Drops the expected errors, as the fixture's destructor fails on any line left in the log.
    this->LogLines().Clear();
    this->Reopen();
    for (size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(this->prefs().GetString("text" + std::to_string(i)), texts[i]) << "never overwritten";
    }
    EXPECT_EQ(this->prefs().GetFloat("real"), 2.5f);
}

// Each mismatch is followed by a read in the right type, which shows the value survived. Unlike
// GetInt on an unreadable value, these reads must not log, or the destructor's check would fail.
TYPED_TEST(PrefsContract, ReadingATextOrANumberAsTheOtherGivesThatReadsDefaultAndKeepsTheValue) {
    Prefs& prefs = this->prefs();
    prefs.SetInt("GameSound", 0);
    EXPECT_EQ(prefs.GetString("GameSound", "on"), "on");
    EXPECT_EQ(prefs.GetString("GameSound"), "");
    EXPECT_EQ(prefs.GetInt("GameSound", 1), 0);

    prefs.SetFloat("PlayedTime", 1.5f);
    EXPECT_EQ(prefs.GetString("PlayedTime", "x"), "x");
    prefs.SetString("IsRated", "true");
    EXPECT_EQ(prefs.GetFloat("IsRated", 4.0f), 4.0f);
    EXPECT_EQ(prefs.GetString("IsRated"), "true");
}

// A key holds one value of one type: once the float is written, a text read gives its default
// instead of an older text, and the last SetInt leaves nothing of "twelve" behind.
TYPED_TEST(PrefsContract, WritingAnotherTypeReplacesValueAndType) {
    Prefs& prefs = this->prefs();
    prefs.SetInt("MyAdCoins", 100);
    prefs.SetFloat("MyAdCoins", 0.5f);
    EXPECT_EQ(prefs.GetFloat("MyAdCoins"), 0.5f);
    EXPECT_EQ(prefs.GetString("MyAdCoins", "none"), "none");

    prefs.SetString("MyAdCoins", "twelve");
    EXPECT_EQ(prefs.GetFloat("MyAdCoins", -1.0f), -1.0f);
    EXPECT_EQ(prefs.GetString("MyAdCoins"), "twelve");

    prefs.SetInt("MyAdCoins", 3);
    this->Reopen();
    EXPECT_EQ(this->prefs().GetInt("MyAdCoins"), 3);
    EXPECT_EQ(this->prefs().GetString("MyAdCoins", "gone"), "gone");
}

// Traces one balance: 20 + 3 = 23, a price of 24 is refused, a price of 23 leaves 0. Refusals
// return false and change nothing.
TYPED_TEST(PrefsContract, DeltasAddSaturateAndSpendOnlyWhatIsThere) {
    Prefs& prefs = this->prefs();
    EXPECT_EQ(prefs.AddInt("starsCount", 20), 20);
    EXPECT_EQ(prefs.AddInt("starsCount", 3), 23);
    // The third argument stands in for an absent key, so 1 + 1 = 2 is stored.
    EXPECT_EQ(prefs.AddInt("classicEasyLevels", 1, 1), 2) << "from the key's default";
    EXPECT_FALSE(prefs.SpendInt("starsCount", 24));
    EXPECT_FALSE(prefs.SpendInt("starsCount", -5)) << "a negative price pays nobody";
    EXPECT_TRUE(prefs.SpendInt("starsCount", 23));
    EXPECT_FALSE(prefs.SpendInt("keysCount", 1));
    EXPECT_FALSE(prefs.HasKey("keysCount")) << "a refused spend writes nothing";
    prefs.SetInt("DiamondsCount", INT_MAX - 1);
    // INT_MAX - 1 + 5 would overflow; the sum stops at INT_MAX.
    EXPECT_EQ(prefs.AddInt("DiamondsCount", 5), INT_MAX);
    // RaiseInt returns the value held afterwards, so the lower 1 gives back 2.
    EXPECT_EQ(prefs.RaiseInt("record", 2), 2);
    EXPECT_EQ(prefs.RaiseInt("record", 1), 2) << "a record never goes down";
    prefs.AddFloat("PlayedTime", 1.5f);
    prefs.AddFloat("PlayedTime", 1.0f);
    this->Reopen();
    EXPECT_EQ(this->prefs().GetInt("starsCount"), 0);
    EXPECT_EQ(this->prefs().GetInt("DiamondsCount"), INT_MAX);
    EXPECT_EQ(this->prefs().GetInt("record"), 2);
    EXPECT_EQ(this->prefs().GetFloat("PlayedTime"), 2.5f);
}

TYPED_TEST(PrefsContract, ATransactionThatThrowsPutsBackEveryValueItWrote) {
    Prefs& prefs = this->prefs();
    prefs.SetInt("keysCount", 3);
    // The exception must undo the writes and still reach the caller. keysCount goes 3, 2, 1 and
    // back to 3, not to the 2 it held between its two writes.
    EXPECT_THROW(prefs.Transaction([&] {
        prefs.SpendInt("keysCount", 1);
        prefs.AddInt("starsCount", 50);
        // The inner transaction ends normally, but it is part of the outer one, so its write is
        // undone as well.
        prefs.Transaction([&] { prefs.SetString("BonusClaimed_0", "true"); });
        // Written again: each key goes back to what it held before its first write.
        prefs.SpendInt("keysCount", 1);
        prefs.AddInt("starsCount", 50);
        throw std::out_of_range("no such chest");
    }),
                 std::out_of_range);
    // The throw must also end the transaction; the next one then has to commit by itself, which
    // the 20 diamonds read after reopening confirm.
    EXPECT_FALSE(prefs.InTransaction());
    prefs.Transaction([&] { prefs.AddInt("DiamondsCount", 20); });
    this->Reopen();
    EXPECT_EQ(this->prefs().GetInt("keysCount"), 3);
    // HasKey rather than GetInt: a key that was absent has to be absent again, and a stored 0
    // would read the same.
    EXPECT_FALSE(this->prefs().HasKey("starsCount"));
    EXPECT_FALSE(this->prefs().HasKey("BonusClaimed_0"));
    EXPECT_EQ(this->prefs().GetInt("DiamondsCount"), 20);
}

// SQLite turns a NaN bound as a double into NULL, so the value needs its own check after
// reopening. The default 1.0 would expose a key that reads as absent.
TYPED_TEST(PrefsContract, NanFloatsStayNan) {
    this->prefs().SetFloat("PlayedTime", std::numeric_limits<float>::quiet_NaN());
    this->Reopen();
    EXPECT_TRUE(std::isnan(this->prefs().GetFloat("PlayedTime", 1.0f)));
}

TYPED_TEST(PrefsContract, SpecialCharactersRoundTrip) {
    // Quotes, SQL, parameter markers and format specifiers must all pass as plain data. The
    // explicit length 10 keeps the part after the zero byte, which a plain literal would lose.
    const std::string texts[] = {"it's",          "say \"hi\"", "'; DROP TABLE prefs; --",      "经典关卡 1",
                                 "ÿ emoji 🎮",     "",           std::string("nul\0inside", 10), "line\nbreak",
                                 "%s %d ?1 :name"};
    for (const std::string& text : texts) {
        // Each text serves as key and as value; the added "!" keeps the two distinguishable.
        this->prefs().SetString(text, text + "!");
        // size() counts bytes, not characters, so the multi-byte texts give larger numbers than
        // they show.
        this->prefs().SetInt("count " + text, static_cast<int>(text.size()));
    }
    this->Reopen();
    Prefs& prefs = this->prefs();
    for (const std::string& text : texts) {
        EXPECT_EQ(prefs.GetString(text), text + "!") << text;
        EXPECT_EQ(prefs.GetInt("count " + text, -1), static_cast<int>(text.size())) << text;
    }
    // A key cut off at its zero byte would have been stored under "nul".
    EXPECT_FALSE(prefs.HasKey("nul"));
}

}  // namespace
}  // namespace engine
