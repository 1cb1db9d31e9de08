// Writes a clip as a RIFF/WAVE file of 16-bit PCM, for checking sounds with outside tools.
#pragma once

#include <filesystem>

#include "engine/audio/audio_clip.h"

namespace engine {

// False (and an error line naming the file) when it cannot be written.
bool SaveWav(const AudioClip& clip, const std::filesystem::path& file);

}  // namespace engine
