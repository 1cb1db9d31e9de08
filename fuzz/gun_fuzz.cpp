// The gun catalogue.
#include "assets/guns/gun_defs.h"
#include "fuzz_support.h"

// Loads any bytes as a catalogue and traps unless each id from 1 to kPerType comes back as itself
// for both gun types.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> errors;
    content::GunCatalog catalog = content::LoadGunCatalog(fuzz::WriteInput(data, size, ".json"), errors);
    for (int id = 1; id <= content::GunCatalog::kPerType; ++id) {
        if (catalog.Get(content::GunType::Sniper, id).id != id || catalog.Get(content::GunType::Assault, id).id != id) __builtin_trap();
    }
    return 0;
}
