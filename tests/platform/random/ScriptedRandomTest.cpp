/*
 * Checks a random source that answers from two queues, one of ints and one of floats, instead of
 * generating values. Misuse shows up as a std::logic_error, whose text FailureOf() hands to the
 * matchers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/random/ScriptedRandom.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

// Other exception types pass through and fail the test; "no failure" matches none of the texts
// looked for.
std::string FailureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return "no failure";
}

TEST(ScriptedRandom, HandsOutEachQueueInOrder) {
    ScriptedRandom random({3, 0, 9}, {0.25f});
    // Goes behind the constructor's answers, so the ints come out as 3, 0, 9, 1.
    random.PushInt(1);
    random.PushFloat(-1.0f);

    EXPECT_EQ(random.Range(0, 10), 3);
    EXPECT_EQ(random.Range(-1.0f, 1.0f), 0.25f);
    EXPECT_EQ(random.Range(0, 10), 0);
    EXPECT_EQ(random.Range(0, 10), 9);
    EXPECT_EQ(random.Range(-1.0f, 1.0f), -1.0f);
    EXPECT_EQ(random.Range(1, 2), 1);
    EXPECT_EQ(random.IntsLeft(), 0);
    EXPECT_EQ(random.FloatsLeft(), 0);
}

TEST(ScriptedRandom, RunningOutNamesTheCall) {
    ScriptedRandom random;
    EXPECT_THAT(FailureOf([&] { random.Range(0, 5); }), HasSubstr("no answer left for Range(0, 5)"));
    EXPECT_THAT(FailureOf([&] { random.Range(0.0f, 1.0f); }), HasSubstr("no answer left for Range(0.0"));
}

TEST(ScriptedRandom, AnswerOutsideTheAskedRangeFailsAndStaysQueued) {
    ScriptedRandom random({5}, {1.5f});

    // The int range excludes its upper end: 5 fails Range(0, 5) but, still queued, answers
    // Range(0, 6) below. The float range includes it, so 1.5 fits Range(0.0f, 1.5f).
    EXPECT_THAT(FailureOf([&] { random.Range(0, 5); }), HasSubstr("answer 5 is outside Range(0, 5)"));
    EXPECT_THAT(FailureOf([&] { random.Range(0.0f, 1.0f); }), HasSubstr("answer 1.5"));
    EXPECT_EQ(random.Range(0, 6), 5);
    EXPECT_EQ(random.Range(0.0f, 1.5f), 1.5f);
}

TEST(ScriptedRandom, DegenerateRangesUseNoAnswer) {
    ScriptedRandom random({2}, {0.5f});

    EXPECT_EQ(random.Range(7, 7), 7);
    EXPECT_EQ(random.Range(4.0f, 1.0f), 4.0f);
    EXPECT_EQ(random.IntsLeft(), 1);
    EXPECT_EQ(random.FloatsLeft(), 1);
}

}  // namespace
}  // namespace engine
