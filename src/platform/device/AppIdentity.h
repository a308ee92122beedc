#pragma once
// AppIdentity: who the game is to the device: its package identifier (the name the store knows it
// by, "com.example.game") and the product name players see. Both are authored settings; the game
// builds store links and share texts from them.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/device/DeviceService.h"

namespace engine {

class AppIdentity : public DeviceService<AppIdentity> {
public:
    virtual std::string Identifier() const = 0;
    virtual std::string ProductName() const = 0;

    // True for a package identifier a store link may carry: two or more dot-separated parts of
    // letters, digits and underscores, each starting with a letter ("com.example.game").
    static bool IsPackageIdentifier(const std::string& text);

    // The desktop one reads `app.json` under the asset root at first use:
    //   {"identifier": "com.example.game", "productName": "Game"}
    // A missing or broken file is logged once, naming the file, and both answers are empty.
    static std::unique_ptr<AppIdentity> MakeDesktop();
    // The same, from a given file (tests, or another asset root).
    static std::unique_ptr<AppIdentity> FromFile(std::filesystem::path file);
};

// Answers what it was given (tests).
class FixedAppIdentity : public AppIdentity {
public:
    FixedAppIdentity(std::string identifier = "com.example.game", std::string productName = "Game")
        : identifier(std::move(identifier)), productName(std::move(productName)) {}
    std::string Identifier() const override { return identifier; }
    std::string ProductName() const override { return productName; }

    std::string identifier;
    std::string productName;
};

}  // namespace engine
