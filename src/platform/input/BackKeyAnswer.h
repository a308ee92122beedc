#pragma once
// BackKeyAnswer: a page that answers the phone's back key itself while it is on screen, as its own
// Back button does (a page that asks about unsaved work before it leaves). The page holds its
// answer while shown and lets go when hidden; the answer held last is the one that runs. With none
// held, the back key is left to its usual reader (the game's exit prompt).

#include <functional>

namespace engine {

class BackKeyAnswer {
public:
    explicit BackKeyAnswer(std::function<void()> answer) : answer_(std::move(answer)) {}
    ~BackKeyAnswer() { Release(); }
    BackKeyAnswer(const BackKeyAnswer&) = delete;
    BackKeyAnswer& operator=(const BackKeyAnswer&) = delete;

    // From now on this answer takes the back key (held again, it becomes the last one held).
    void Hold();
    void Release();
    bool Held() const;

    // Runs the answer held last and returns true; false, running nothing, when none is held.
    // Called by whoever reads the back key, on the main thread, outside any answer.
    static bool AnswerLast();

private:
    std::function<void()> answer_;
};

}  // namespace engine
