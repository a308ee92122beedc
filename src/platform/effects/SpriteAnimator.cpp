/*
 * Picks one animation state from the boolean parameters and copies its current frame into the
 * object's Image or SpriteRenderer. OnEnable and SetBool lead to ChooseState, which restarts the
 * clock when the state changes; Update then derives the frame from the time elapsed, and both show
 * it through ShowFrame. A state index of -1 means that no state is playing. The codecs at the end
 * read the states and their wants from JSON.
 */
#include "platform/effects/SpriteAnimator.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"

namespace engine {
namespace {

// CurrentState returns a reference, so the empty name has to outlive the call.
const std::string kNoState;

}  // namespace

void SpriteAnimator::Describe(ComponentDescriptor<SpriteAnimator>& d) {
    d.Field("parameters", &SpriteAnimator::parameters).Field("states", &SpriteAnimator::states);
}

bool SpriteAnimator::GetBool(const std::string& name) const {
    auto found = parameters.find(name);
    return found != parameters.end() && found->second;
}

void SpriteAnimator::SetBool(const std::string& name, bool value) {
    // Looks the name up instead of using operator[], which would quietly declare a misspelt
    // parameter.
    auto found = parameters.find(name);
    if (found == parameters.end()) {
        Log::Error("SpriteAnimator: " + GetObject().Path() + " has no parameter \"" + name + "\"");
        return;
    }
    found->second = value;
    ChooseState();
}

const std::string& SpriteAnimator::CurrentState() const {
    return state_ < 0 ? kNoState : states[static_cast<size_t>(state_)].name;
}

bool SpriteAnimator::IsFinished() const {
    if (state_ < 0) return true;
    const SpriteAnimationState& s = states[static_cast<size_t>(state_)];
    // True as soon as the last frame is up, not after its share of time has passed; a single-frame
    // state that does not loop is finished at once.
    return !s.loop && frame_ + 1 >= static_cast<int>(s.frames.size());
}

void SpriteAnimator::Awake() {
    for (const SpriteAnimationState& s : states) {
        for (const auto& [name, value] : s.when) {
            if (!HasParameter(name)) {
                Log::Error("SpriteAnimator: " + GetObject().Path() + ": state \"" + s.name +
                           "\" wants the undeclared parameter \"" + name + "\"");
            }
        }
    }
}

void SpriteAnimator::OnEnable() {
    // Forgetting the state makes ChooseState see a change, so switching the object back on replays
    // the animation from its first frame.
    state_ = -1;
    ChooseState();
}

void SpriteAnimator::ChooseState() {
    int chosen = -1;
    for (size_t i = 0; i < states.size() && chosen < 0; ++i) {
        const auto& when = states[i].when;
        bool holds = std::all_of(when.begin(), when.end(), [&](const auto& want) {
            // GetBool answers false for an undeclared name, so without HasParameter a want of
            // false on a misspelt parameter would hold.
            return HasParameter(want.first) && GetBool(want.first) == want.second;
        });
        if (holds) chosen = static_cast<int>(i);
    }
    // A parameter change that leaves the same state on top must not restart its animation.
    if (chosen == state_) return;
    state_ = chosen;
    frame_ = 0;
    elapsed_ = 0.0f;
    // When no state matches, this shows nothing new and the object keeps its last sprite.
    ShowFrame();
}

void SpriteAnimator::Update() {
    if (state_ < 0) return;
    const SpriteAnimationState& s = states[static_cast<size_t>(state_)];
    const int count = static_cast<int>(s.frames.size());
    if (count < 2 || s.frameRate <= 0.0f) return;
    elapsed_ += Time::DeltaTime();
    // The frame comes from the total time, so a slow frame skips pictures instead of slowing the
    // animation. At 4 frames per second, 0.6 s gives step 2: with two frames a loop is back at 0,
    // while a state played once stays on 1.
    const int step = static_cast<int>(elapsed_ * s.frameRate);
    const int next = s.loop ? step % count : std::min(step, count - 1);
    if (next == frame_) return;
    frame_ = next;
    ShowFrame();
}

void SpriteAnimator::ShowFrame() {
    if (state_ < 0) return;
    const SpriteAnimationState& s = states[static_cast<size_t>(state_)];
    if (s.frames.empty()) return;
    const Sprite& look = s.frames[static_cast<size_t>(frame_)];
    if (auto* image = GetObject().GetComponent<Image>()) image->sprite = look;
    if (auto* renderer = GetObject().GetComponent<SpriteRenderer>()) renderer->sprite = look;
}

void FieldCodec<SpriteAnimationState>::Read(const nlohmann::json& value, LoadContext& ctx,
                                            SpriteAnimationState& out) {
    if (!value.is_object()) ctx.Fail("expected an animation state object, got " + value.dump());
    // Starts from the defaults, so keys left out give 10 frames per second and looping whatever
    // `out` held before.
    out = {};
    for (const auto& [key, field] : value.items()) {
        if (key == "name") {
            FieldCodec<std::string>::Read(field, ctx, out.name);
        } else if (key == "when") {
            FieldCodec<std::map<std::string, bool>>::Read(field, ctx, out.when);
        } else if (key == "frames") {
            FieldCodec<std::vector<Sprite>>::Read(field, ctx, out.frames);
        } else if (key == "frameRate") {
            FieldCodec<float>::Read(field, ctx, out.frameRate);
        } else if (key == "loop") {
            FieldCodec<bool>::Read(field, ctx, out.loop);
        } else {
            ctx.Fail("an animation state has no \"" + key + "\"");
        }
    }
    if (out.frames.empty()) ctx.Fail("the animation state \"" + out.name + "\" has no frames");
}

void FieldCodec<std::map<std::string, bool>>::Read(const nlohmann::json& value, LoadContext& ctx,
                                                   std::map<std::string, bool>& out) {
    if (!value.is_object()) ctx.Fail("expected parameter names with true or false, got " + value.dump());
    out.clear();
    for (const auto& [key, field] : value.items()) FieldCodec<bool>::Read(field, ctx, out[key]);
}

}  // namespace engine
