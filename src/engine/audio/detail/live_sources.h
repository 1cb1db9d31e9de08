// Every AudioSource that exists, in creation order; the audio system walks it each frame.
#pragma once

#include <vector>

namespace engine {
class AudioSource;
}

namespace engine::detail {
std::vector<AudioSource*>& LiveAudioSources();
}
