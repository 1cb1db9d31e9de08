#include <cstdio>

#include "app/game_app.h"
#include "app/options.h"

int main(int argc, char** argv) {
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
