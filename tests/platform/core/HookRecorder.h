#pragma once
// A component that writes every lifecycle hook it receives into a shared journal, as
// "<object>.<label>:<Hook>", so tests can pin the order the engine calls them in.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace test {

struct Journal {
    std::vector<std::string> lines;
    void Clear() { lines.clear(); }
};

Journal& SharedJournal();

class HookRecorder : public engine::Component {
public:
    std::string label = "R";
    int updates = 0;
    int fixedUpdates = 0;
    void Ping() { Note("Ping"); }
    void Add(int amount) { updates += amount; }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        if (updates++ == 0) Note("Update");
    }
    void FixedUpdate() override {
        if (fixedUpdates++ == 0) Note("FixedUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        SharedJournal().lines.push_back(GetObject().Name() + "." + label + ":" + hook);
    }
};

}  // namespace test
