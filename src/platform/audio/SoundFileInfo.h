#pragma once
// Reads just enough of a WAV or Ogg Vorbis file to know it is one and how long it plays, without
// decoding it. The null audio backend uses this so headless runs reject the same broken files a
// real device would, and know when a sound would have ended.

#include <string>
#include <string_view>

namespace engine {

// True for a PCM/ADPCM WAV or an Ogg Vorbis stream, with its length in seconds; false with the
// reason in `error` otherwise. A WAV data chunk cut short by the end of the file counts as far as
// it goes, as SDL's loader does.
bool ReadSoundFileInfo(std::string_view bytes, double& seconds, std::string& error);

}  // namespace engine
