#include "platform/log/Log.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

struct SinkList {
    std::vector<std::shared_ptr<LogSink>> sinks;
    // Removal during a Write only clears the slot, so the loop's indices stay valid; the empty
    // slots are swept once the outermost Write is done.
    int writeDepth = 0;
    bool hasEmptySlots = false;
};

SinkList& Sinks() {
    // Built on first use and never destroyed, so logging works from any static constructor or
    // destructor. Sinks flush every line, so nothing is lost by not closing them at exit.
    static SinkList& list = *new SinkList;
    return list;
}

void SweepEmptySlots(SinkList& list) {
    if (list.writeDepth > 0 || !list.hasEmptySlots) return;
    std::erase(list.sinks, nullptr);
    list.hasEmptySlots = false;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    SinkList& list = Sinks();
    const size_t count = list.sinks.size();
    ++list.writeDepth;
    for (size_t i = 0; i < count; ++i) {
        // A local owner keeps the sink alive if it removes itself while writing.
        std::shared_ptr<LogSink> sink = list.sinks[i];
        if (sink) sink->Write(level, line);
    }
    --list.writeDepth;
    SweepEmptySlots(list);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    if (sink) Sinks().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const LogSink& sink) {
    SinkList& list = Sinks();
    for (std::shared_ptr<LogSink>& slot : list.sinks) {
        if (slot.get() == &sink) {
            slot.reset();
            list.hasEmptySlots = true;
        }
    }
    SweepEmptySlots(list);
}

int Log::SinkCount() {
    const std::vector<std::shared_ptr<LogSink>>& sinks = Sinks().sinks;
    return static_cast<int>(
        std::count_if(sinks.begin(), sinks.end(), [](const auto& s) { return s != nullptr; }));
}

}  // namespace engine
