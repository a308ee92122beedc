/*
 * Log and this object share the sink, and removal finds it by address.
 */
#include "platform/log/ScopedLogCapture.h"

#include "platform/log/Log.h"

namespace engine {

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<MemorySink>()) {
    Log::AddSink(sink_);
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(*sink_);
}

}  // namespace engine
