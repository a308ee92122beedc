#include "platform/audio/AudioClip.h"

#include <map>

#include "platform/audio/Audio.h"
#include "platform/core/AssetPath.h"
#include "platform/core/RegularFile.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// Keyed by the resolved file. Failed files stay in the cache as null, so a broken file is reported once, not
// at every play.
std::map<std::string, std::shared_ptr<const ClipData>>& Cache() {
    static std::map<std::string, std::shared_ptr<const ClipData>> cache;
    return cache;
}

}  // namespace

AudioClip AudioClip::Load(const std::string& name, const std::string& where) {
    std::filesystem::path file = AssetPath::Resolve(name);
    auto& cache = Cache();
    if (auto found = cache.find(file.string()); found != cache.end()) return AudioClip(name, found->second);

    // A pipe under a sound's name would block the decoder for ever.
    std::string error;
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored)) error = WhyNotARegularFile(file);
    std::shared_ptr<const ClipData> data = error.empty() ? Audio::Backend().Load(file, name, error) : nullptr;
    if (!data) {
        std::string place = where.empty() ? "" : where + ": ";
        Log::Error(place + "Audio: cannot play \"" + name + "\" (" + file.string() + "): " + error);
    }
    cache[file.string()] = data;
    return AudioClip(name, std::move(data));
}

void AudioClip::ForgetAll() {
    Cache().clear();
}

void FieldCodec<AudioClip>::Read(const nlohmann::json& value, LoadContext& ctx, AudioClip& out) {
    if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) {
        out = AudioClip();
        return;
    }
    if (!value.is_string())
        ctx.Fail("expected a sound file name such as \"sounds/hit.wav\", got " + Excerpt(value));
    out = AudioClip::Load(value.get<std::string>(), ctx.Where());
}

}  // namespace engine
