#include "shell/StoredValues.h"

#include <cmath>
#include <limits>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace {

void ReportUnusable(const std::string& key) {
    engine::Log::Error("shell: stored \"" + key + "\" is not a usable value; it counts as absent");
}

}  // namespace

int ReadStoredCount(const std::string& key) {
    const engine::Prefs& prefs = engine::Prefs::Active();
    if (!prefs.HasKey(key)) return 0;
    // A value that holds no whole number reads as each read's default; the store reports it itself.
    if (prefs.GetInt(key, 0) != prefs.GetInt(key, 1)) return 0;
    const int count = prefs.GetInt(key, 0);
    if (count < 0) {
        ReportUnusable(key);
        return 0;
    }
    return count;
}

float ReadStoredSeconds(const std::string& key) {
    const engine::Prefs& prefs = engine::Prefs::Active();
    if (!prefs.HasKey(key)) return 0.0f;
    const float seconds = prefs.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        ReportUnusable(key);
        return 0.0f;
    }
    return seconds;
}

std::string ReadStoredText(const std::string& key, const std::string& absent) {
    const engine::Prefs& prefs = engine::Prefs::Active();
    if (!prefs.HasKey(key)) return absent;
    const std::string marker(1, '\0');  // the game never stores a lone NUL: it marks another type
    std::string text = prefs.GetString(key, marker);
    if (text == marker) {
        ReportUnusable(key);
        return absent;
    }
    return text;
}
