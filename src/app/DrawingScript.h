#pragma once
// DrawingScript: draws on the level editor's canvas as a player's finger does, for scripted runs
// and tests (--draw). A step is a stroke, "X,Y" cells joined by '-' (picture cells, x to the right
// and y up from the bottom-left, 0..49): the finger goes down on the first, moves through the
// others a frame each and lifts on the last; or it is a button's name, pressed once it can be.
// Steps run in order, each once the editor page shows and the one before is done.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Scene;
}

class DrawingScript {
public:
    struct Step {
        std::string button;                      // empty for a stroke
        std::vector<std::pair<int, int>> cells;  // the stroke's cells, in order
    };
    // A stroke or a button name; nullopt (with `error` set) for a stroke that does not read.
    static std::optional<Step> Parse(const std::string& text, std::string& error);

    void Add(Step step) { steps_.push_back(std::move(step)); }
    bool Done() const { return next_ >= steps_.size(); }
    // Once a frame, after the frame: the finger's next move, or the next button.
    void Tick(engine::Scene& scene);

private:
    static constexpr int kFinger = 0;

    std::vector<Step> steps_;
    size_t next_ = 0;
    size_t cell_ = 0;  // the stroke's cells the finger has been at
};
