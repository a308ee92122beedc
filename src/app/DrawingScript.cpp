/*
 * Turns the text of a drawing step into cells or a button name, then plays the queued steps
 * through injected touches and UI presses. Tick is a small state machine called once a frame:
 * next_ picks the step and cell_ says how far the finger has got along the stroke. A step that
 * cannot act yet leaves both untouched, so the same step is tried again on the next frame.
 */
#include "app/DrawingScript.h"

#include <algorithm>
#include <cctype>

#include "maker/EditorCanvas.h"
#include "maker/LevelEditorPage.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace {

using _0_Quarrion::Scripts::EditorCanvas;
using _0_Quarrion::Scripts::LevelEditorPage;

// "12,30" as a cell; false when the text is not two whole numbers from 0 to 49 apart by a comma.
bool ReadCell(const std::string& text, std::pair<int, int>& cell) {
    const size_t comma = text.find(',');
    auto number = [](const std::string& part, int& out) {
        // Two digits at most, so std::stoi cannot overflow or throw on what reaches it.
        if (part.empty() || part.size() > 2) return false;
        for (char c : part)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = std::stoi(part);
        return out < 50;
    };
    // The test for npos has to come first: without a comma, comma + 1 would wrap to 0 and read the
    // whole text as y.
    return comma != std::string::npos && number(text.substr(0, comma), cell.first) &&
           number(text.substr(comma + 1), cell.second);
}

}  // namespace

std::optional<DrawingScript::Step> DrawingScript::Parse(const std::string& text, std::string& error) {
    // The first character decides: a digit starts a stroke, anything else is taken whole as a
    // button name. Empty text skips the loop below and ends in the error.
    if (!text.empty() && !std::isdigit(static_cast<unsigned char>(text[0]))) return Step{text, {}};
    Step stroke;
    for (size_t start = 0; !text.empty();) {
        const size_t dash = text.find('-', start);
        std::pair<int, int> cell;
        // For "3,4-20,4" the first round takes "3,4" and moves start to 4; the second finds no
        // dash and takes the rest, "20,4". A trailing dash leaves an empty part, which fails.
        const std::string part = text.substr(start, dash == std::string::npos ? dash : dash - start);
        if (!ReadCell(part, cell)) break;
        stroke.cells.push_back(cell);
        if (dash == std::string::npos) return stroke;
        start = dash + 1;
    }
    error =
        "--draw wants a stroke of cells X,Y from 0 to 49 joined by '-', for example 3,4-20,4, or a "
        "button's name; got \"" +
        text + "\"";
    return std::nullopt;
}

void DrawingScript::Tick(engine::Scene& scene) {
    if (Done()) return;
    LevelEditorPage* page = LevelEditorPage::OnPage();
    EditorCanvas* canvas = page ? page->canvas.Get() : nullptr;
    if (!canvas || !canvas->GetObject().ActiveInHierarchy()) return;
    const Step& step = steps_[next_];
    if (!step.button.empty()) {
        engine::Object* target = scene.Find(step.button);
        auto* button = target ? target->GetComponent<engine::Button>() : nullptr;
        engine::EventSystem* events = engine::EventSystem::Current();
        if (!events || !button || !button->IsInteractable() || !target->ActiveInHierarchy()) return;
        events->Press(*target);
        ++next_;
        return;
    }
    // The whole stroke is checked before the finger goes down, so a stroke with a cell out of view
    // is dropped entirely and never starts half drawn.
    if (cell_ == 0) {
        for (const auto& [x, y] : step.cells) {
            if (canvas->ScreenOf(x, y)) continue;
            engine::Log::Error("--draw: the cell " + std::to_string(x) + "," + std::to_string(y) +
                               " is not on the canvas in view; the stroke is left off");
            ++next_;
            return;
        }
    }
    // A stroke of n cells takes n + 1 frames: two cells give down, move, up. On the lifting frame
    // cell_ equals the size, so the index is held at the last cell.
    const auto [x, y] = step.cells[std::min(cell_, step.cells.size() - 1)];
    const engine::Vec2 at = canvas->ScreenOf(x, y).value_or(engine::Vec2{});
    if (cell_ == 0) {
        engine::Input::InjectTouchDown(kFinger, at);
    } else if (cell_ < step.cells.size()) {
        engine::Input::InjectTouchMove(kFinger, at);
    } else {
        engine::Input::InjectTouchUp(kFinger, at);
        ++next_, cell_ = 0;
        return;
    }
    ++cell_;
}
