/*
 * Lists the candidate asset folders in order and picks the first that holds scenes/build.json as a
 * regular file; with an empty program folder only the configured install path is left to try.
 */
#include "app/AssetRoot.h"

#include <SDL.h>

#include <system_error>

std::vector<std::filesystem::path> AssetRootCandidates(const std::filesystem::path& programDir) {
    std::vector<std::filesystem::path> candidates;
    if (!programDir.empty()) {
        candidates.push_back(programDir / "assets");
        candidates.push_back((programDir / PB_INSTALL_ASSETS_FROM_BIN).lexically_normal());
    }
    candidates.emplace_back(PB_INSTALL_ASSETS);
    return candidates;
}

std::optional<std::filesystem::path> FindAssetRoot(const std::vector<std::filesystem::path>& candidates) {
    for (const std::filesystem::path& root : candidates) {
        std::error_code unreadable;  // a folder we may not look into is as good as none
        if (std::filesystem::is_regular_file(root / "scenes/build.json", unreadable)) return root;
    }
    return std::nullopt;
}

std::filesystem::path ProgramDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    // SDL allocated this string, so it is freed here, after the path has taken its own copy.
    SDL_free(base);
    return dir;
}
