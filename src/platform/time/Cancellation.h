#pragma once
// Cancellation for timed sequences: a source hands out tokens; cancelling the source makes every
// sequence waiting on one of its tokens end quietly instead of resuming.

#include <memory>

namespace engine {

class CancellationToken {
public:
    CancellationToken() = default;  // never cancelled
    bool IsCancellationRequested() const { return flag_ && *flag_; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const bool> flag) : flag_(std::move(flag)) {}
    std::shared_ptr<const bool> flag_;
};

class CancellationSource {
public:
    CancellationSource() : flag_(std::make_shared<bool>(false)) {}
    CancellationToken Token() const { return CancellationToken(flag_); }
    void Cancel() { *flag_ = true; }
    bool IsCancellationRequested() const { return *flag_; }

private:
    std::shared_ptr<bool> flag_;
};

}  // namespace engine
