/*
 * Registers HookRecorder during static initialisation, so scene files can create it by name, and
 * holds the one journal that its instances share.
 */
#include "platform/core/HookRecorder.h"

#include "platform/core/ComponentRegistry.h"

namespace test {

Journal& SharedJournal() {
    static Journal journal;
    return journal;
}

static const bool kRegistered = engine::RegisterComponent<HookRecorder>("HookRecorder", [](auto& d) {
    d.Field("label", &HookRecorder::label)
        .Method("Ping", &HookRecorder::Ping)
        .Method("Add", &HookRecorder::Add);
});

}  // namespace test
