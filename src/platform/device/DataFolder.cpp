#include "platform/device/DataFolder.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/prefs/StorageNotices.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

std::filesystem::path PrepareDataFolder(const std::string& requested, const std::string& publisher,
                                        const std::string& game) {
    std::filesystem::path folder = requested;
    if (folder.empty()) {
        char* pref = SDL_GetPrefPath(publisher.c_str(), game.c_str());
        if (!pref) throw std::runtime_error(std::string("no user data folder: ") + SDL_GetError());
        // The path is copied before SDL's own string is freed.
        folder = pref;
        SDL_free(pref);
    }
    std::error_code error;
    // An existing folder is no error here.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) {
        throw std::runtime_error("cannot use the data folder " + folder.string() + ": " + error.message());
    }
    return folder;
}

#ifdef __EMSCRIPTEN__

namespace {

bool saveScheduled = false;

void SaveNow(void*) {
    // Cleared before the script runs, so a later write can schedule another save.
    saveScheduled = false;
    // The page's script owns the copy, since it also knows whether one is still under way.
    EM_ASM({ Module.saveDataFolder(); });
}

}  // namespace

void ScheduleDataFolderSave() {
    if (saveScheduled) return;
    saveScheduled = true;
    emscripten_async_call(SaveNow, nullptr, 0);
}

}  // namespace engine

// What the page's copy to the browser's database came to (see saved-folder.js): 0 refused,
// 1 taken again after a refusal, 2 no database at all.
extern "C" EMSCRIPTEN_KEEPALIVE void PbStorageNotice(int what) {
    using engine::StorageNotice;
    engine::StorageNotices::Report(what == 0   ? StorageNotice::SaveRefused
                                   : what == 1 ? StorageNotice::SavingResumed
                                               : StorageNotice::StorageUnavailable);
}

namespace engine {

#else

void ScheduleDataFolderSave() {}

#endif

}  // namespace engine
