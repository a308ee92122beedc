// Pixel Bricks: starts one run of the game from the command line.

#include <cstdio>

#include "app/App.h"
#include "platform/core/AssetPath.h"

#ifdef __EMSCRIPTEN__
#include "app/web/BrowserLoop.h"
#endif

int main(int argc, char** argv) {
    CommandLine options;
    if (auto exitCode = options.Parse(argc, argv)) return *exitCode;
    if (options.showVersion) {
        std::printf("pixelbricks %s\n", PB_VERSION);
        return 0;
    }
    engine::AssetPath::SetRoot(FindAssetRoot(argv[0]));
#ifdef __EMSCRIPTEN__
    RunInBrowser(std::make_unique<App>(options));
    return 0;
#else
    return App(options).Run();
#endif
}
