#pragma once
// Test helper: installs a fresh MemorySink for the lifetime of this object and removes it again,
// so a test sees exactly the lines logged inside its scope.

#include <memory>

#include "platform/log/MemorySink.h"

namespace engine {

class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    MemorySink& Sink() { return *sink_; }
    const MemorySink& Sink() const { return *sink_; }

private:
    std::shared_ptr<MemorySink> sink_;
};

}  // namespace engine
