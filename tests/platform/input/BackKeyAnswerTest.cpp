/*
 * Checks the order in which held answers get the back key. The held answers are shared by all
 * BackKeyAnswer objects, and AnswerLast runs the latest and tells whether there was one. Each test
 * therefore lets go of what it held before it ends.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/input/BackKeyAnswer.h"

namespace engine {
namespace {

TEST(BackKeyAnswerTest, TheAnswerHeldLastRunsAndNoneLeavesTheKeyToItsReader) {
    std::string said;
    EXPECT_FALSE(BackKeyAnswer::AnswerLast());
    BackKeyAnswer list([&said] { said += "list "; });
    BackKeyAnswer editor([&said] { said += "editor "; });
    list.Hold();
    editor.Hold();
    EXPECT_TRUE(BackKeyAnswer::AnswerLast());
    // Holding again moves the answer to the end without a second entry, so one Release hands the
    // key back to the editor.
    list.Hold();  // shown again over the editor
    EXPECT_TRUE(BackKeyAnswer::AnswerLast());
    list.Release();
    EXPECT_TRUE(BackKeyAnswer::AnswerLast());
    editor.Release();
    EXPECT_FALSE(BackKeyAnswer::AnswerLast());
    EXPECT_EQ(said, "editor list editor ");
    EXPECT_FALSE(editor.Held());
}

TEST(BackKeyAnswerTest, AnAnswerThatHidesItsOwnPageOrIsGoneLetsGo) {
    std::optional<BackKeyAnswer> page;
    int answered = 0;
    page.emplace([&] {
        ++answered;
        // The answer is released while it is still running, so AnswerLast must cope with that
        // change during its own call.
        page->Release();  // the page leaves for another one
    });
    page->Hold();
    EXPECT_TRUE(BackKeyAnswer::AnswerLast());
    EXPECT_EQ(answered, 1);
    EXPECT_FALSE(BackKeyAnswer::AnswerLast());

    page->Hold();
    page.reset();  // its page destroyed with a scene
    EXPECT_FALSE(BackKeyAnswer::AnswerLast());
    EXPECT_EQ(answered, 1);
}

}  // namespace
}  // namespace engine
