// The thirty rifles: fifteen sniper and fifteen assault guns, read from data/guns.json. Gun ids
// are 1-based per type, so every position of an unlock mask names a real gun.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace content {

enum class GunType { Sniper = 1, Assault = 2 };

// How the procedural model of a rifle is put together. Colours are the furniture's (`body`) and
// the trim's (`accent`); the finish decides how the rest is coloured and textured.
struct GunModelDef {
    enum class Stock { Classic, Thumbhole, Skeleton, Bullpup };
    enum class Magazine { Box, Curved, Drum };
    enum class Finish { Wood, Black, Tan, Camo, Chrome };
    // Scope and Tactical are scopes of `scope` length; the others are assault sights.
    enum class Optic { Scope, Tactical, Iron, RedDot, Holo, Prism };
    enum class Muzzle { Plain, Brake, FlashHider, Compensator };  // the tip when not suppressed
    enum class Action { Bolt, Charging };
    enum class Rails { None, Top, Full };
    enum class Handguard { Slim, Heavy, Vented };
    Stock stock = Stock::Classic;
    Magazine magazine = Magazine::Box;
    Finish finish = Finish::Black;
    Optic optic = Optic::Scope;
    Muzzle muzzle = Muzzle::Plain;
    Action action = Action::Bolt;
    Rails rails = Rails::None;
    Handguard handguard = Handguard::Slim;
    float barrel = 1.0f;   // barrel length factor
    float scope = 1.0f;    // scope length factor; 0 with a scope optic: iron sights
    bool suppressor = false;
    bool bipod = false;
    glm::vec3 body{0.3f};
    glm::vec3 accent{0.15f};
};

// What a rifle does per shot and per clip: read from the gun data, carried by the rig refs into
// the rifle component and its ray firer.
struct RifleFigures {
    int clip = 10;               // rounds per reload
    int reserve = 50;            // rounds in the reserve at the start
    float delayForShoot = 1.0f;  // seconds between shots
    float zoomMultiplier = 2.0f;
    float bodyDamage = 50.0f;
    int projectileCount = 1;
};

struct GunDef {
    int id = 1;
    std::string name;
    int price = 0;             // coins
    // Shop figures.
    int accuracy = 50;         // percent
    int fireRate = 50;         // percent
    float reloadTime = 2.0f;   // seconds
    int magazine = 10;
    // The rig's own values.
    RifleFigures figures;
    float spreadAim = 0.02f;     // sniper: spread in the scope view
    float spreadNormal = 0.08f;  // sniper: spread in the open view
    float inaccuracy = 0.1f;     // assault: spread
    bool xray = false;           // sniper: the scope has an X-ray mode
    GunModelDef model;
};

struct GunCatalog {
    static constexpr int kPerType = 15;
    std::array<GunDef, kPerType> sniper;
    std::array<GunDef, kPerType> assault;

    // Gun `id` (1..15) of the type; out-of-range ids give gun 1.
    const GunDef& Get(GunType type, int id) const;
};

// Reads and checks a catalog. Every fault is added to `errors` ("file: sniper[3].price: ...") and
// the field takes a safe value, so the catalog is always complete.
GunCatalog LoadGunCatalog(const std::string& path, std::vector<std::string>& errors);

// The game's catalog, read from data/guns.json on first use; faults are logged as errors.
const GunCatalog& Guns();

}  // namespace content
