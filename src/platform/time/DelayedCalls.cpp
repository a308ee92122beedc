/*
 * Keeps pending calls in an unsorted list, each stamped with an absolute game time and a running
 * number. RunDue searches the list for the earliest due call, takes it out and runs it, until none
 * is due.
 */
#include "platform/time/DelayedCalls.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/HookGuard.h"
#include "platform/time/Time.h"

namespace engine {

void DelayedCalls::Add(Component& target, const std::string& method, GameDuration wait) {
    const ComponentType* type = target.Type();
    if (!type || !type->HasMethod(method)) {
        throw std::invalid_argument(
            "Invoke: " + (type ? type->Name() : std::string("an unregistered component")) +
            " has no method \"" + method + "\"");
    }
    // A negative wait counts as zero. The running number settles ties, so calls due at the same
    // time run in the order they were added.
    calls_.push_back(
        {Ref<Component>(&target), method, Time::GameTime() + std::max(0.0, wait.Seconds()), nextOrder_++});
}

void DelayedCalls::Cancel(const Component& target, const std::string* method) {
    std::erase_if(calls_, [&](const Call& c) {
        return c.target.Get() == &target && (method == nullptr || c.method == *method);
    });
}

bool DelayedCalls::Pending(const Component& target, const std::string& method) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.target.Get() == &target && c.method == method; });
}

double DelayedCalls::NextDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Call& c : calls_) next = std::min(next, c.due);
    return next;
}

void DelayedCalls::RunDue() {
    double now = Time::GameTime();
    for (;;) {
        auto next = calls_.end();
        for (auto it = calls_.begin(); it != calls_.end(); ++it) {
            // At time 2.0, calls due at 2.0 (number 4), 1.5 (number 7) and 2.0 (number 3) run as
            // 7, 3, 4.
            if (it->due <= now && (next == calls_.end() || it->due < next->due ||
                                   (it->due == next->due && it->order < next->order))) {
                next = it;
            }
        }
        if (next == calls_.end()) return;
        // Copied and erased before it runs, because the method may add or cancel calls and so
        // invalidate iterators; the search then starts afresh.
        Call call = *next;
        calls_.erase(next);
        Component* target = call.target.Get();
        if (!target) continue;
        GuardHook(*target, call.method,
                  [&] { target->Type()->BindMethod(call.method, nullptr, nullptr)(*target); });
    }
}

}  // namespace engine
