// Readied interface pictures kept in the data folder between runs. Painting the in-level set
// takes about two CPU-seconds; reading it back takes milliseconds, so a level's first load in a
// run need not paint. The files are keyed by the program's build, so a changed painter never
// shows an old picture, and a file that does not read is a warning line and is painted again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace content::ui_art {

// A picture readied for a texture: its edges bled, with its size and nine-slice border.
struct ReadyPicture {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size{0};
    glm::vec4 border{0};
};

// Turns the cache on beneath root (a folder per build; those of other builds are removed), or
// off with an empty path (the default: tests and tools paint every picture). Main thread, while
// no picture is being readied.
void SetPictureCacheRoot(const std::filesystem::path& root);

// Whether pictures readied now are kept for later reads (the cache is on and writing works), so
// their pixels need not stay in memory until drawn.
bool PicturesCached();
// The catalogue picture `name` as cached; nullopt when the cache is off, it is not cached yet,
// or its file does not read (a warning line). Any thread.
std::optional<ReadyPicture> LoadCachedPicture(std::string_view name);
// Keeps a readied catalogue picture for the next runs. The first file that cannot be written is
// a warning line and ends writing for the run. Any thread.
void StoreCachedPicture(std::string_view name, const ReadyPicture& picture);

}  // namespace content::ui_art
