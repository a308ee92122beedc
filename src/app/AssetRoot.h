#pragma once
// Where the game's assets are. The program looks beside itself first (a build tree, where the
// build links them in, or an unpacked folder), then where an install put them: relative to the
// program, so an installed tree can be moved or staged (DESTDIR), then the prefix it was
// configured with. The working directory plays no part.

#include <filesystem>
#include <optional>
#include <vector>

// The folders tried for a program in `programDir`, in order.
std::vector<std::filesystem::path> AssetRootCandidates(const std::filesystem::path& programDir);
// The first of `candidates` holding the game's scenes, or none.
std::optional<std::filesystem::path> FindAssetRoot(const std::vector<std::filesystem::path>& candidates);
// The folder of the running program (SDL_GetBasePath), or empty when the system cannot say.
std::filesystem::path ProgramDir();
