/*
 * Works out how many raster threads the driver will run and, from that, how many triangles to send
 * between two hand-overs.
 */
#include "engine/render/detail/hand_over.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

namespace engine::detail {
namespace {
int UsableCores() {
#ifdef __linux__
    // llvmpipe counts the affinity mask, not the machine: `taskset -c 0-3` gives it four threads.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return CPU_COUNT(&set);
#endif
    // hardware_concurrency may return 0 when it cannot tell, hence the floor of 1.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}
}  // namespace

int RasterThreads(const char* lpNumThreads, int usableCores) {
    if (lpNumThreads && *lpNumThreads) {
        char* end = nullptr;
        errno = 0;
        const long n = std::strtol(lpNumThreads, &end, 10);
        // The whole string must parse: "8" gives 8 and "64" is cut to 32, while "4x", "-1" or an
        // overflow falls through to the core count.
        if (errno == 0 && *end == '\0' && n >= 0) return static_cast<int>(std::min<long>(n, kMaxRasterThreads));
    }
    return std::clamp(usableCores, 1, kMaxRasterThreads);
}

int RasterThreads() { return RasterThreads(std::getenv("LP_NUM_THREADS"), UsableCores()); }

std::size_t HandOverTriangles(int rasterThreads) {
    return rasterThreads <= 0 ? 0 : kHandOverTrianglesPerThread * static_cast<std::size_t>(rasterThreads);
}

}  // namespace engine::detail
