// The whole program: a press on a locked level is answered with the toast that says how to open it.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/GameRun.h"

namespace {

TEST(LockedLevelRun, APressOnALockedLevelSaysHowToOpenItAndStartsNothing) {
    test::GameRun game("locked-level");
    const nlohmann::json r = game.Run({"--press", "ClassicLevelsBtn@4", "--press", "Mode_EasyBtn@5",
                                       "--press", "Level_2@6", "--seconds", "7"});
    ASSERT_FALSE(r.is_null());
    EXPECT_EQ(r["page"], 1) << "still on the level list";
    std::ifstream log(game.Folder() / "pixelbricks.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("ShowToast msg=Win the level before it to open this one"), std::string::npos);
}

}  // namespace
