// Level files: read as a sniper level and as an assault level.
#include "assets/levels/level_defs.h"
#include "fuzz_support.h"
#include "game/state/static_variables.h"

// Reads one file under two level numbers and traps if more than 12 dinos or 6 waves come out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Worked out once per process: the lowest level with gun type 2, or 1 if none has it.
    static const int assaultLevel = [] {
        for (int n = 1; n <= 20; ++n) {
            if (StaticVariables::GunTypeOfLevel(n) == 2) return n;
        }
        return 1;
    }();
    const std::string& file = fuzz::WriteInput(data, size, ".json");
    for (int level : {1, assaultLevel}) {
        std::vector<std::string> errors;
        content::LevelDef def = content::LoadLevel(file, level, errors);
        if (def.dinos.size() > 12 || def.waves.size() > 6) __builtin_trap();
    }
    return 0;
}
