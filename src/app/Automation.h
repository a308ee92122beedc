#pragma once
// Automation: presses buttons by name as a player would, for scripted runs and tests. Three kinds
// of step: a timed press (--press NAME@SECONDS: at that many seconds of real time), a press when
// shown (--press NAME: the first time that button is on screen and pressable, whenever that is)
// and a waiting press (the --play path: as soon as a button of that name is on screen and
// pressable, after the previous step). A waiting press whose button never becomes pressable
// simply never happens: pressing a locked level leaves the game on the level list.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

class Automation {
public:
    struct Press {
        std::string button;
        std::optional<double> seconds;  // none: when the button is first shown
    };
    // "NAME@SECONDS" or "NAME"; nullopt (with `error` set) when the text has neither form.
    static std::optional<Press> ParsePress(const std::string& text, std::string& error);
    // "SET:DIFFICULTY:LEVEL", e.g. "classic:easy:3": the presses that start that level. With
    // `levelsInSet` (the number of levels of the Classic or the Special set), a level past the
    // set's last is refused too.
    static std::optional<std::vector<std::string>> ParsePlay(
        const std::string& text, std::string& error,
        const std::function<int(bool special)>& levelsInSet = {});

    void AddTimedPress(std::string button, double seconds);
    void AddPressWhenShown(std::string button);
    // The back key goes down at `seconds` of real time; the game sees it in the next frame.
    void AddBackKey(double seconds);
    // The file is dropped on the window at `seconds` of real time; the game sees it in the next frame.
    void AddDrop(std::string file, double seconds);
    // Buttons pressed in order, each once it can be and at least `afterSeconds` of real time after
    // the previous press; `optional` ones are skipped when the next step's button is pressable
    // first (the help overlay's close button on a later start).
    void AddWaitingPress(std::string button, double afterSeconds = 0, bool optional = false);

    // Once a frame, after the frame: presses what is due.
    void Tick(engine::Scene& scene, double realSeconds);

private:
    struct Timed {
        std::string button;
        double seconds;
        bool done = false;
    };
    struct Waiting {
        std::string button;
        double afterSeconds;
        bool optional;
    };
    std::vector<Timed> timed_;
    std::vector<Timed> whenShown_;  // seconds unused
    std::vector<double> backKeys_;  // still to come
    std::vector<Timed> drops_;      // the file in `button`
    std::vector<Waiting> waiting_;
    size_t nextWaiting_ = 0;
    double lastPress_ = 0;
};
