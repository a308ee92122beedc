/*
 * Queues presses, file drops and back keys and plays them into a running game, and turns
 * command-line text into such presses. The Add calls only store a step; the work happens in Tick,
 * which goes through drops, back keys, timed presses, presses when shown and waiting presses in
 * that order. Drops and back keys enter as injected input, while presses need a current
 * EventSystem and stay queued without one. The waiting presses form one line: nextWaiting_ is its
 * head and lastPress_ the real time from which the head's delay counts.
 */
#include "app/Automation.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace {

// The lambda takes unsigned char because tolower is undefined for the negative values a plain char
// can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Depth first, an object before its children, so the first match in tree order wins. An inactive
// object ends its whole branch, which keeps hidden pages out of the search.
engine::Object* Named(engine::Transform& at, const std::string& name) {
    engine::Object& object = at.GetObject();
    if (!object.ActiveInHierarchy()) return nullptr;
    if (object.Name() == name) return &object;
    for (engine::Transform* child : at.Children()) {
        if (engine::Object* found = Named(*child, name)) return found;
    }
    return nullptr;
}

// A finger presses only what a canvas shows, so the search stays on the canvases: a press that
// waits for its button looks every frame, and the world's ten thousand bricks and a thousand balls
// would cost it more than the frame's drawing.
engine::Object* Pressable(const std::string& name) {
    engine::Object* object = nullptr;
    for (engine::Canvas* canvas : engine::Canvas::RootCanvases()) {
        if ((object = Named(canvas->GetTransform(), name))) break;
    }
    if (!object) return nullptr;
    // The first active object of that name decides: if it has no button, or one that is not
    // interactable, the answer is none for this frame.
    auto* button = object->GetComponent<engine::Button>();
    return button && button->IsInteractable() ? object : nullptr;
}

}  // namespace

std::optional<Automation::Press> Automation::ParsePress(const std::string& text, std::string& error) {
    // The last '@' splits the text, so a name may contain one itself: "A@B@2" is the button "A@B"
    // at 2 s.
    size_t at = text.rfind('@');
    if (at == std::string::npos && !text.empty()) return Press{text, std::nullopt};
    char* end = nullptr;
    double seconds = at == std::string::npos ? 0 : std::strtod(text.c_str() + at + 1, &end);
    // The missing '@' is tested first because `end` is still null then and must not be read. An
    // `end` that has not moved means no number ("Btn@"), and one short of the terminator means
    // trailing text ("Btn@5s").
    if (at == std::string::npos || at == 0 || end == text.c_str() + at + 1 || *end != '\0' ||
        !std::isfinite(seconds) || seconds < 0) {
        error = "--press wants NAME@SECONDS or NAME, for example PauseBtn@12.5 or AddLife_WatchBtn; got \"" +
                text + "\"";
        return std::nullopt;
    }
    return Press{text.substr(0, at), seconds};
}

std::optional<std::vector<std::string>> Automation::ParsePlay(
    const std::string& text, std::string& error, const std::function<int(bool special)>& levelsInSet) {
    size_t first = text.find(':');
    size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    // Set before the checks so that each plain refusal below can just return; only success clears
    // it.
    error =
        "--play wants SET:DIFFICULTY:LEVEL with SET classic, special or mine, DIFFICULTY easy, medium or "
        "hard, "
        "for example classic:easy:3; got \"" +
        text + "\"";
    if (second == std::string::npos) return std::nullopt;
    std::string set = Lower(text.substr(0, first));
    std::string difficulty = Lower(text.substr(first + 1, second - first - 1));
    // Everything after the second colon, so a fourth part, as in "classic:easy:3:4", leaves "3:4"
    // here and fails the digit test.
    std::string level = text.substr(second + 1);
    if (set != "classic" && set != "special" && set != "mine") return std::nullopt;
    if (difficulty != "easy" && difficulty != "medium" && difficulty != "hard") return std::nullopt;
    // Nine digits always fit in an int; no set has anywhere near that many levels.
    if (level.empty() || level.size() > 9 || level.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(level) < 1) {
        return std::nullopt;
    }
    // Without the callback the level has no upper limit here.
    if (levelsInSet) {
        const int count = levelsInSet(set == "special");
        if (std::stoi(level) > count) {
            error =
                "--play: the " + set + " set has " + std::to_string(count) + " levels; got level " + level;
            return std::nullopt;
        }
    }
    // The buttons are named with a capital, so "easy" becomes "Easy"; the check above ensures
    // there is a first letter.
    difficulty[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(difficulty[0])));
    error.clear();
    if (set == "mine") {
        return std::vector<std::string>{"CreateBtn", "ML_" + difficulty + "Btn",
                                        "MyLevel_" + std::to_string(std::stoi(level))};
    }
    // "classic:easy:03" gives ClassicLevelsBtn, Mode_EasyBtn, Level_3: going through a number
    // drops leading zeros, which the button's name would not match.
    return std::vector<std::string>{set == "classic" ? "ClassicLevelsBtn" : "SpecialLevelsBtn",
                                    "Mode_" + difficulty + "Btn",
                                    "Level_" + std::to_string(std::stoi(level))};
}

void Automation::AddTimedPress(std::string button, double seconds) {
    timed_.push_back({std::move(button), seconds});
}

void Automation::AddPressWhenShown(std::string button) {
    whenShown_.push_back({std::move(button), 0});
}

void Automation::AddDrop(std::string file, double seconds) {
    drops_.push_back({std::move(file), seconds});
}

void Automation::AddBackKey(double seconds) {
    backKeys_.push_back(seconds);
}

void Automation::AddWaitingPress(std::string button, double afterSeconds, bool optional) {
    waiting_.push_back({std::move(button), afterSeconds, optional});
}

void Automation::Tick(engine::Scene& scene, double realSeconds) {
    for (Timed& drop : drops_) {
        if (drop.done || realSeconds < drop.seconds) continue;
        drop.done = true;
        engine::Input::InjectDroppedFile(drop.button);
    }
    // erase_if asks once for each entry, so a due key is injected once and removed in the same
    // pass.
    std::erase_if(backKeys_, [realSeconds](double at) {
        if (realSeconds < at) return false;
        engine::Input::InjectBackKey();
        return true;
    });
    engine::EventSystem* events = engine::EventSystem::Current();
    if (!events) return;
    for (Timed& press : timed_) {
        if (press.done || realSeconds < press.seconds) continue;
        // Marked before the attempt: a timed press gets one try, and a missing button is logged
        // once instead of every frame.
        press.done = true;
        if (!events->PressNamed(scene, press.button)) {
            engine::Log::Error("automation: no pressable button \"" + press.button + "\" at " +
                               std::to_string(realSeconds) + " s");
        }
    }
    for (Timed& press : whenShown_) {
        if (press.done) continue;
        if (engine::Object* target = Pressable(press.button)) {
            press.done = true;
            events->Press(*target);
        }
    }
    // One waiting press a frame, so each press's page change shows before the next.
    while (nextWaiting_ < waiting_.size()) {
        const Waiting& step = waiting_[nextWaiting_];
        // lastPress_ starts at 0, so the first step's delay counts from the start of real time.
        if (realSeconds < lastPress_ + step.afterSeconds) return;
        if (engine::Object* target = Pressable(step.button)) {
            events->Press(*target);
            lastPress_ = realSeconds;
            ++nextWaiting_;
            return;
        }
        // An optional step gives way only to the step right after it, and only once that one can
        // be pressed; as the last step it keeps waiting.
        bool nextReady = nextWaiting_ + 1 < waiting_.size() && Pressable(waiting_[nextWaiting_ + 1].button);
        if (!step.optional || !nextReady) return;
        // Skipping leaves lastPress_ alone, so the next step's own delay still counts from the
        // last real press when the loop comes round.
        ++nextWaiting_;
    }
}
