#include "platform/input/BackKeyAnswer.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

std::vector<BackKeyAnswer*>& HeldAnswers() {
    static std::vector<BackKeyAnswer*> held;
    return held;
}

}  // namespace

void BackKeyAnswer::Hold() {
    Release();
    HeldAnswers().push_back(this);
}

void BackKeyAnswer::Release() {
    std::erase(HeldAnswers(), this);
}

bool BackKeyAnswer::Held() const {
    const auto& held = HeldAnswers();
    return std::find(held.begin(), held.end(), this) != held.end();
}

bool BackKeyAnswer::AnswerLast() {
    if (HeldAnswers().empty()) return false;
    // Copied first: the answer may hide its page, which lets go of it.
    const std::function<void()> answer = HeldAnswers().back()->answer_;
    if (answer) answer();
    return true;
}

}  // namespace engine
