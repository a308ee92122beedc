/*
 * Checks how log lines travel from the static Log functions to the registered sinks, and what
 * memory, console and file sinks do with them. The sink list is shared by the whole process, so a
 * test that adds a sink directly must see it removed again, while ScopedLogCapture does so at the
 * end of its scope. Several tests change the list from inside a write, which pins down who still
 * hears the current line.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/log/ConsoleSink.h"
#include "platform/log/FileSink.h"
#include "platform/log/Log.h"
#include "platform/log/MemorySink.h"
#include "platform/log/ScopedLogCapture.h"
#include "platform/prefs/TempFolder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Tabs, double spaces, trailing spaces and an empty line must come through untouched, with nothing
// trimmed or dropped.
TEST(Log, MemorySinkKeepsExactTextsAndLevelsInOrder) {
    ScopedLogCapture capture;
    Log::Info("-------- Level Complete: 3");
    Log::Error("  two  spaces\tand a tab  ");
    Log::Info("");
    Log::Info("IsRated: False");

    EXPECT_THAT(capture.Sink().Lines(),
                ElementsAre(LogLine{LogLevel::Info, "-------- Level Complete: 3"},
                            LogLine{LogLevel::Error, "  two  spaces\tand a tab  "},
                            LogLine{LogLevel::Info, ""}, LogLine{LogLevel::Info, "IsRated: False"}));
    EXPECT_THAT(capture.Sink().Texts(LogLevel::Error), ElementsAre("  two  spaces\tand a tab  "));
}

TEST(Log, ContainsMatchesWholeLinesAndLevels) {
    ScopedLogCapture capture;
    Log::Info("***** Ball Lost");
    Log::Error("prefs: broken");

    const MemorySink& sink = capture.Sink();
    // Without a level, a line of any level matches. The text must still be the complete line, so
    // the shorter "Ball Lost" is not found.
    EXPECT_TRUE(sink.Contains("***** Ball Lost"));
    EXPECT_FALSE(sink.Contains("Ball Lost"));
    EXPECT_TRUE(sink.Contains(LogLevel::Error, "prefs: broken"));
    EXPECT_FALSE(sink.Contains(LogLevel::Info, "prefs: broken"));

    capture.Sink().Clear();
    EXPECT_TRUE(sink.Lines().empty());
}

TEST(Log, CaptureSeesOnlyItsOwnScope) {
    // Compared with the count at the end rather than with zero, as other sinks may already be
    // registered.
    const int sinksBefore = Log::SinkCount();
    auto outer = std::make_shared<MemorySink>();
    Log::AddSink(outer);
    {
        ScopedLogCapture capture;
        Log::Info("inside");
        EXPECT_THAT(capture.Sink().Lines(), ElementsAre(LogLine{LogLevel::Info, "inside"}));
    }
    Log::Info("after");
    Log::RemoveSink(*outer);
    Log::Info("removed");

    // The outer sink also heard "inside", so a capture listens alongside the other sinks and does
    // not take lines away from them.
    EXPECT_THAT(outer->Lines(),
                ElementsAre(LogLine{LogLevel::Info, "inside"}, LogLine{LogLevel::Info, "after"}));
    EXPECT_EQ(Log::SinkCount(), sinksBefore);
}

// Does something to the sink list from inside a Write, as a sink that reacts to a line might.
class MeddlingSink : public LogSink {
public:
    // Runs inside Write and gets the sink itself, so a callback can change the sink list or the
    // sink.
    std::function<void(MeddlingSink&)> onWrite;
    int writes = 0;

    void Write(LogLevel, std::string_view) override {
        // Counted before the callback, so the line that triggers a change is included.
        ++writes;
        if (onWrite) onWrite(*this);
    }
};

TEST(Log, SinkRemovingItselfWhileWritingIsReleasedSafely) {
    ScopedLogCapture capture;
    std::weak_ptr<MeddlingSink> watch;
    {
        auto sink = std::make_shared<MeddlingSink>();
        sink->onWrite = [](MeddlingSink& self) { Log::RemoveSink(self); };
        watch = sink;
        // Moving the pointer in leaves the log as the owner, and the weak pointer can then tell
        // when the log lets go. The sink's own Write is still running when it is removed, so it
        // has to stay alive until that call returns.
        Log::AddSink(std::move(sink));
    }
    Log::Info("first");
    EXPECT_TRUE(watch.expired());
    Log::Info("second");
    EXPECT_THAT(capture.Sink().Texts(LogLevel::Info), ElementsAre("first", "second"));
}

TEST(Log, SinkRemovedByAnEarlierSinkMissesTheLine) {
    auto victim = std::make_shared<MeddlingSink>();
    auto remover = std::make_shared<MeddlingSink>();
    remover->onWrite = [&](MeddlingSink&) { Log::RemoveSink(*victim); };
    // The order of adding is the order of writing here. The remover must come first, or the victim
    // would have had the line already.
    Log::AddSink(remover);
    Log::AddSink(victim);

    Log::Info("one");
    Log::RemoveSink(*remover);

    EXPECT_EQ(remover->writes, 1);
    EXPECT_EQ(victim->writes, 0);
}

TEST(Log, SinkAddedWhileWritingStartsWithTheNextLine) {
    auto added = std::make_shared<MeddlingSink>();
    auto adder = std::make_shared<MeddlingSink>();
    // Clears itself after one use. Otherwise the second line would add the same sink again.
    adder->onWrite = [&](MeddlingSink& self) {
        Log::AddSink(added);
        self.onWrite = nullptr;
    };
    Log::AddSink(adder);

    Log::Info("one");
    EXPECT_EQ(added->writes, 0);
    Log::Info("two");
    EXPECT_EQ(added->writes, 1);

    Log::RemoveSink(*adder);
    Log::RemoveSink(*added);
}

// Writes to the sink directly, so no other registered sink can add to the captured output. The
// error text carries no prefix here, unlike in the log file.
TEST(Log, ConsoleSinkSendsInfoToStdoutAndErrorsToStderr) {
    ConsoleSink console;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    console.Write(LogLevel::Info, "hello");
    console.Write(LogLevel::Error, "oops");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(out, "hello\n");
    EXPECT_EQ(err, "oops\n");
}

TEST(Log, FileSinkAppendsOneLinePerEntryAcrossRuns) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder / FileSink::DefaultFileName;
    // Text already in the file shows that opening it appends and does not truncate.
    testing::WriteBytes(file, "from an earlier run\n");
    {
        auto sink = std::make_shared<FileSink>(file);
        ASSERT_TRUE(sink->IsOpen());
        Log::AddSink(sink);
        Log::Info("first");
        Log::Error("second");
        // Flushed per line: the text is on disk while the sink is still open.
        EXPECT_EQ(testing::ReadBytes(file), "from an earlier run\nfirst\nERROR second\n");
        Log::RemoveSink(*sink);
    }
    // A second sink on the same path stands for the next run of the program. It is a temporary, so
    // it is gone before the file is read below.
    FileSink(file).Write(LogLevel::Info, "next run");

    EXPECT_EQ(testing::ReadBytes(file), "from an earlier run\nfirst\nERROR second\nnext run\n");
}

TEST(Log, FileSinkThatCannotOpenSaysWhereAndDropsLines) {
    testing::TempFolder folder;
    const std::filesystem::path file = folder / "missing-folder" / "debug.log";
    // Set up before the sink is built, so that a complaint from its constructor is caught as well.
    ScopedLogCapture capture;

    FileSink sink(file);
    sink.Write(LogLevel::Info, "lost");

    EXPECT_FALSE(sink.IsOpen());
    // Exactly one error, naming the path: the dropped line does not add a second one.
    EXPECT_THAT(capture.Sink().Texts(LogLevel::Error), ElementsAre(HasSubstr(file.string())));
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace engine
