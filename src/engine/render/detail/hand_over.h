// When the opaque draws are handed over to the driver during a frame. A software renderer
// (llvmpipe) bins every draw on the calling thread and starts its raster threads on the binned
// draws only when they are handed over (a flush, a target switch, the frame's end), so handing
// them over in parts lets the raster threads fill in the first parts while the main thread bins
// the rest. Each part costs the raster threads a pass over the screen's tiles and a meeting at its
// end, so a part must hold enough triangles for every thread: few threads (a process pinned to
// few cores) want small parts, many threads big ones. On a GPU a flush is cheap either way.
#pragma once

#include <cstddef>

namespace engine::detail {

// Triangles sent for each raster thread in a part: levels 2 and 3 at 4, 8 and 15 threads came
// out best with parts of 2 500 to 4 000 per thread, and worst with one part at 4 threads.
inline constexpr std::size_t kHandOverTrianglesPerThread = 3000;
inline constexpr int kMaxRasterThreads = 32;

// The driver's raster threads as llvmpipe counts them: its LP_NUM_THREADS when that is a number
// (0: it rasterizes on the calling thread), else the cores this process may run on; at most 32.
int RasterThreads(const char* lpNumThreads, int usableCores);
// The same for this process, from its environment and its CPU affinity.
int RasterThreads();

// Triangles sent between two hand-overs; 0: none during the frame (nothing runs beside the binning).
std::size_t HandOverTriangles(int rasterThreads);

}  // namespace engine::detail
