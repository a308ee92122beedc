#pragma once
// AudioClip: a sound the game can play, named by its file under assets/ ("sounds/hit.wav",
// "sounds/music.ogg"). Loading never fails loudly: a missing or broken file logs one error line
// naming it and gives a silent clip, so the game plays on without that sound.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/core/FieldCodec.h"

namespace engine {

class AudioClip {
public:
    AudioClip() = default;  // silent

    // Loads the file through the backend in use, once: later loads of the same name share it, and
    // a file that failed is not tried (or reported) again until the backend changes. `where`, when
    // given, leads the error line (the scene place that asked for the clip).
    static AudioClip Load(const std::string& name, const std::string& where = "");
    // Drops every loaded clip; clips already handed out keep working. Audio::Install calls this.
    static void ForgetAll();

    const std::string& Name() const { return name_; }
    bool IsSilent() const { return data_ == nullptr; }
    double Seconds() const { return data_ ? data_->seconds : 0.0; }
    // The decoded sound for the backend, or null when silent.
    const ClipData* Data() const { return data_.get(); }

private:
    AudioClip(std::string name, std::shared_ptr<const ClipData> data)
        : name_(std::move(name)), data_(std::move(data)) {}

    std::string name_;
    std::shared_ptr<const ClipData> data_;
};

// Scene files name a clip by its file, e.g. "clip": "sounds/hit.wav"; null or "" is no clip.
// A value that is not a text is a content error; a file that cannot be played is reported with
// the place and leaves the clip silent.
template <>
struct FieldCodec<AudioClip> {
    static void Read(const nlohmann::json& value, LoadContext& ctx, AudioClip& out);
};

}  // namespace engine
