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
