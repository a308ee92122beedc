#pragma once
// SpriteAnimator: flip-book animation of the sprite on its object (a UI Image or a world
// SpriteRenderer), steered by named boolean parameters. Each authored state lists its frames and
// the parameter values it wants; the first state whose wants all hold is the one that plays, from
// its first frame whenever it becomes the playing state. A gift box, for example, has "Closed"
// (when "isGiftBoxClicked" is false, looping a wobble) and "Opening" (when it is true, played once
// and held on its last frame). Frames advance on game time.
//
//   {"type": "SpriteAnimator", "parameters": {"isGiftBoxClicked": false},
//    "states": [{"name": "Closed", "when": {"isGiftBoxClicked": false}, "frames": ["box_0", "box_1"],
//                "frameRate": 4, "loop": true}, ...]}

#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Sprite.h"

namespace engine {

struct SpriteAnimationState {
    std::string name;
    std::map<std::string, bool> when;  // parameter values this state needs; empty: always
    std::vector<Sprite> frames;
    float frameRate = 10.0f;  // frames per second
    bool loop = true;         // else it stops on its last frame
};

class SpriteAnimator : public Component {
public:
    static void Describe(ComponentDescriptor<SpriteAnimator>& d);

    std::map<std::string, bool> parameters;  // the declared parameters and their values
    std::vector<SpriteAnimationState> states;

    bool HasParameter(const std::string& name) const { return parameters.count(name) != 0; }
    // False for an undeclared parameter.
    bool GetBool(const std::string& name) const;
    // Setting an undeclared parameter is logged as an error and changes nothing. The playing state
    // is chosen again at once, so the new look shows in this very frame.
    void SetBool(const std::string& name, bool value);

    // The playing state's name, or empty when no state matches.
    const std::string& CurrentState() const;
    int CurrentFrame() const { return frame_; }
    // A state that does not loop has shown its last frame.
    bool IsFinished() const;

    // Checks that every state's wants name declared parameters.
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ChooseState();
    void ShowFrame();

    int state_ = -1;
    int frame_ = 0;
    float elapsed_ = 0.0f;
};

template <>
struct FieldCodec<SpriteAnimationState> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, SpriteAnimationState& out);
};

template <>
struct FieldCodec<std::map<std::string, bool>> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, std::map<std::string, bool>& out);
};

}  // namespace engine
