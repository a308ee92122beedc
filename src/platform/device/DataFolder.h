#pragma once
// The folder where the player's progress and the log live: the platform's per-user data folder
// for the given publisher and game (SDL_GetPrefPath), or one the command line names. Created on demand. In a
// browser that folder is kept in memory and copied to the browser's own database (IndexedDB) when asked,
// which the page does before the game starts and after writes.

#include <filesystem>
#include <string>

namespace engine {

// Returns the folder, creating it if needed; throws std::runtime_error naming it if it can't be made.
// `publisher` and `game` name the per-user folder when none is requested; changing them moves
// where a player's progress is looked for.
std::filesystem::path PrepareDataFolder(const std::string& requested, const std::string& publisher,
                                        const std::string& game);

// Call after a write that must outlive the page. On a desktop the file system keeps every write by
// itself and this does nothing; in a browser it copies the folder to lasting storage once the
// current frame's work is done, so many writes in one frame cost one copy.
void ScheduleDataFolderSave();

}  // namespace engine
