// Pixel Bricks: starts one run of the game from the command line.

#include <cstdio>

#include "app/App.h"
#include "app/AssetRoot.h"
#include "app/Components.h"
#include "platform/core/AssetPath.h"

#ifdef __EMSCRIPTEN__
#include "app/BrowserLoop.h"
#endif

int main(int argc, char** argv) {
    CommandLine options;
    // The optional is tested, not the code inside it, so an exit code of 0 also ends the run here.
    if (auto exitCode = options.Parse(argc, argv)) return *exitCode;
    // Answered before the asset search, so the version prints even where no assets are installed.
    if (options.showVersion) {
        std::printf("pixelbricks %s\n", PB_VERSION);
        return 0;
    }
    const auto candidates = AssetRootCandidates(ProgramDir());
    const auto assets = FindAssetRoot(candidates);
    if (!assets) {
        std::fprintf(stderr, "pixelbricks: no game assets (scenes/build.json) in any of:\n");
        for (const auto& folder : candidates) std::fprintf(stderr, "  %s\n", folder.string().c_str());
        return 1;
    }
    engine::AssetPath::SetRoot(*assets);
    RegisterComponents();
#ifdef __EMSCRIPTEN__
    // The browser loop is handed ownership of the App, whereas the other branch keeps it as a
    // temporary until Run returns.
    RunInBrowser(std::make_unique<App>(options));
    return 0;
#else
    return App(options).Run();
#endif
}
