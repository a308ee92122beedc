#pragma once
// The folder where the player's progress and the log live: the platform's per-user data folder
// (SDL_GetPrefPath), or one the command line names. Created on demand.

#include <filesystem>
#include <string>

namespace engine {

// Returns the folder, creating it if needed; throws std::runtime_error naming it if it can't be made.
std::filesystem::path PrepareDataFolder(const std::string& requested);

}  // namespace engine
