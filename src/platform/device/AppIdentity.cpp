/*
 * Reads the app's identifier and product name from a JSON file when either is first asked for,
 * then answers from memory. Both getters go through Settings(), which runs Read at most once per
 * object. The two factories build the same class and differ only in whether a path is given. A
 * file that is not a JSON object leaves both values empty, while a bad entry empties just its own.
 */
#include "platform/device/AppIdentity.h"

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/AssetPath.h"
#include "platform/core/RegularFile.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

class FileAppIdentity : public AppIdentity {
public:
    explicit FileAppIdentity(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}

    std::string Identifier() const override { return Settings().identifier; }
    std::string ProductName() const override { return Settings().productName; }

private:
    struct Values {
        std::string identifier;
        std::string productName;
    };

    const Values& Settings() const {
        if (!read_) {
            // Set before reading, so a failed file is neither tried nor logged again on later
            // calls.
            read_ = true;
            // The default path is resolved here rather than in the constructor, so the asset root
            // counts as it stands at first use.
            Read(file_ ? *file_ : AssetPath::Resolve("app.json"));
        }
        return values_;
    }

    void Read(const std::filesystem::path& file) const {
        if (std::string why = WhyNotARegularFile(file); !why.empty()) {
            Log::Error("device: " + file.string() + ": cannot read the app's identifier and name (" + why +
                       ")");
            return;
        }
        std::ifstream in(file);
        // With exceptions off, bad JSON comes back as a discarded value, which the next test
        // catches.
        nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        if (!in.is_open() || document.is_discarded() || !document.is_object()) {
            Log::Error("device: " + file.string() + ": cannot read the app's identifier and name (not JSON)");
            return;
        }
        const auto text = [&](const char* key) -> std::string {
            auto found = document.find(key);
            if (found != document.end() && found->is_string()) return found->get<std::string>();
            Log::Error("device: " + file.string() + ": \"" + key + "\" must be a text");
            return {};
        };
        std::string identifier = text("identifier");
        // An empty identifier skips this test, so a missing entry, already logged by `text`, is
        // not reported twice.
        if (!identifier.empty() && !IsPackageIdentifier(identifier)) {
            Log::Error("device: " + file.string() +
                       ": \"identifier\" must look like com.example.game (letters, digits, _ and dots)");
            identifier.clear();
        }
        values_ = {std::move(identifier), text("productName")};
    }

    std::optional<std::filesystem::path> file_;
    mutable bool read_ = false;
    mutable Values values_;
};

}  // namespace

// partStart is true at the beginning and after each dot, and a part is counted at its first
// letter. "com.example" has two parts and passes; "com", "com..game", "com.game." and the empty
// text fail.
bool AppIdentity::IsPackageIdentifier(const std::string& text) {
    int parts = 0;
    bool partStart = true;
    // unsigned char matters: std::isalpha and std::isalnum are undefined for negative values.
    for (unsigned char c : text) {
        if (c == '.') {
            if (partStart) return false;
            partStart = true;
            continue;
        }
        if (partStart && !std::isalpha(c)) return false;
        if (!std::isalnum(c) && c != '_') return false;
        if (partStart) ++parts;
        partStart = false;
    }
    return !partStart && parts >= 2;
}

std::unique_ptr<AppIdentity> AppIdentity::MakeDesktop() {
    return std::make_unique<FileAppIdentity>(std::nullopt);
}

std::unique_ptr<AppIdentity> AppIdentity::FromFile(std::filesystem::path file) {
    return std::make_unique<FileAppIdentity>(std::move(file));
}

}  // namespace engine
