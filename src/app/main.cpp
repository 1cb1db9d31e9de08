#include <malloc.h>

#include <cstdio>

#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
    // Blocks of 256 KB and up (merged meshes, pictures, the GL driver's buffers) are mapped for
    // themselves and go back to the system when freed. glibc would otherwise raise this limit
    // after each such free and keep later big blocks in its arenas, one per worker thread, where
    // a level's freed build arrays stayed resident beside the driver's copies.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Setting the mmap threshold also pins the trim threshold at 128 KB, so the heap top was
    // handed back and faulted in again every frame (the driver's per-draw buffers): 13-27 % of
    // the frame rate on software GL.
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    // One arena for every thread: each worker's and driver thread's own arena kept its freed
    // pages (25-30 MB of a level's peak), and the threads that allocate at once (the level's
    // build on the pool) lose no measurable time to the shared lock.
    mallopt(M_ARENA_MAX, 1);
    ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "primeval: %s\n%s", parsed.error.c_str(), UsageText());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("primeval %s\n", PRIMEVAL_VERSION);
        return 0;
    }
    return RunGame(parsed.options);
}
