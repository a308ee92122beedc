#pragma once
// DelayedCalls: "call this named method of that component after this much game time". Names are
// the methods a component type registers; a call whose component was destroyed in the meantime
// is dropped. Due calls run once a frame after the routines, in the order they fall due.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/time/Duration.h"

namespace engine {

class DelayedCalls {
public:
    // Throws std::invalid_argument if the component's type has no method of that name.
    void Add(Component& target, const std::string& method, GameDuration wait);
    // Cancels the target's pending calls of `method`, or all of them when method is null.
    void Cancel(const Component& target, const std::string* method);
    bool Pending(const Component& target, const std::string& method) const;
    size_t Count() const { return calls_.size(); }
    // Game time in seconds when the earliest call falls due; infinity when none waits.
    double NextDue() const;

    void RunDue();  // at the current game time

private:
    struct Call {
        Ref<Component> target;
        std::string method;
        double due;
        uint64_t order;
    };
    std::vector<Call> calls_;
    uint64_t nextOrder_ = 0;
};

}  // namespace engine
