/*
 * Turns the gun data file into a catalog with one gun per id for both types, even when entries are
 * absent or repeated. LoadGunCatalog hands each list to ReadType, which reads entries through
 * ReadGun and ReadModel and files them by id, not by their position in the file. Faults are
 * gathered as text and do not stop the load. Storing a gun at index id - 1 is the rule that the
 * readers and Get share.
 */
#include "assets/guns/gun_defs.h"

#include "assets/data_path.h"
#include "assets/json_fields.h"
#include "engine/core/log.h"

namespace content {

const GunDef& GunCatalog::Get(GunType type, int id) const {
    const auto& list = type == GunType::Sniper ? sniper : assault;
    // Id 15 maps to index 14, while 0 or 16 falls back to index 0, so the lookup stays inside the
    // array.
    return list[(id >= 1 && id <= kPerType) ? id - 1 : 0];
}

namespace {

GunModelDef ReadModel(JsonFields m) {
    GunModelDef d;
    // The result is cast straight to the enum, so each word list must keep the order of its
    // enumerators: "thumbhole" is second here and Stock::Thumbhole has the value 1.
    d.stock = static_cast<GunModelDef::Stock>(m.Choice("stock", {"classic", "thumbhole", "skeleton", "bullpup"}));
    d.magazine = static_cast<GunModelDef::Magazine>(m.Choice("magazine", {"box", "curved", "drum"}));
    d.finish = static_cast<GunModelDef::Finish>(m.Choice("finish", {"wood", "black", "tan", "camo", "chrome"}));
    d.optic = static_cast<GunModelDef::Optic>(m.Choice("optic", {"scope", "tactical", "iron", "reddot", "holo", "prism"}));
    d.muzzle = static_cast<GunModelDef::Muzzle>(m.Choice("muzzle", {"plain", "brake", "flash", "compensator"}));
    d.action = static_cast<GunModelDef::Action>(m.Choice("action", {"bolt", "charging"}));
    d.rails = static_cast<GunModelDef::Rails>(m.Choice("rails", {"none", "top", "full"}));
    d.handguard = static_cast<GunModelDef::Handguard>(m.Choice("handguard", {"slim", "heavy", "vented"}));
    d.barrel = m.Float("barrel", 0.3f, 3.0f);
    d.scope = m.Float("scope", 0.0f, 3.0f);
    d.suppressor = m.Bool("suppressor");
    d.bipod = m.Bool("bipod");
    auto body = m.Colour("body");
    auto accent = m.Colour("accent");
    d.body = {body[0], body[1], body[2]};
    d.accent = {accent[0], accent[1], accent[2]};
    return d;
}

GunDef ReadGun(JsonFields g, GunType type) {
    GunDef d;
    d.id = g.Int("id", 1, GunCatalog::kPerType);
    d.name = g.String("name");
    d.price = g.Int("price", 0, 10'000'000);
    d.accuracy = g.Int("accuracy", 0, 100);
    d.fireRate = g.Int("fireRate", 0, 100);
    d.reloadTime = g.Float("reloadTime", 0.1f, 30.0f);
    d.magazine = g.Int("magazine", 1, 1000);
    d.figures.clip = g.Int("clip", 1, 1000);
    d.figures.reserve = g.Int("reserve", 0, 100000);
    d.figures.delayForShoot = g.Float("delayForShoot", 0.01f, 10.0f);
    d.figures.zoomMultiplier = g.Float("zoomMultiplier", 0.1f, 20.0f);
    d.figures.bodyDamage = g.Float("bodyDamage", 0.0f, 1000.0f);
    d.figures.projectileCount = g.Int("projectileCount", 1, 32);
    // Only the type's own keys are read: an assault gun keeps the default spreadAim of 0.02, and a
    // sniper keeps the default inaccuracy of 0.1.
    if (type == GunType::Sniper) {
        d.spreadAim = g.Float("spreadAim", 0.0f, 1.0f);
        d.spreadNormal = g.Float("spreadNormal", 0.0f, 1.0f);
        d.xray = g.Bool("xray");
    } else {
        d.inaccuracy = g.Float("inaccuracy", 0.0f, 1.0f);
    }
    d.model = ReadModel(g.Child("model"));
    return d;
}

void ReadType(JsonFields& root, const char* key, GunType type, std::array<GunDef, GunCatalog::kPerType>& out) {
    size_t count = root.ArraySize(key);
    if (root.Has(key) && count != GunCatalog::kPerType) {
        root.Error(key, "holds " + std::to_string(count) + " guns; every type has exactly 15");
    }
    std::array<bool, GunCatalog::kPerType> seen{};
    for (size_t i = 0; i < count && i < GunCatalog::kPerType; ++i) {
        JsonFields g = root.Child(key, i);
        GunDef gun = ReadGun(g, type);
        // Indexing with id - 1 needs the 1 to 15 range that ReadGun asks for. The first gun with
        // an id wins and later ones are dropped.
        if (seen[gun.id - 1]) {
            g.Error("id", std::to_string(gun.id) + " appears twice");
            continue;
        }
        seen[gun.id - 1] = true;
        out[gun.id - 1] = gun;
    }
    // Goes upward from id 1 because later gaps copy out[0]. If gun 1 itself is absent, out[0]
    // still holds the GunDef defaults, and those are what the other gaps receive.
    for (int id = 1; id <= GunCatalog::kPerType; ++id) {
        if (seen[id - 1]) continue;
        out[id - 1] = out[0];  // a safe stand-in: gun 1's values under its own id
        out[id - 1].id = id;
        out[id - 1].name = "Gun " + std::to_string(id);
    }
}

}  // namespace

GunCatalog LoadGunCatalog(const std::string& path, std::vector<std::string>& errors) {
    GunCatalog catalog;
    std::string error;
    auto doc = ReadJsonFile(path, error);
    if (!doc) {
        // With no document to read, the guns keep their GunDef defaults and get only ids and
        // names.
        errors.push_back(error);
        for (int id = 1; id <= GunCatalog::kPerType; ++id) {
            catalog.sniper[id - 1].id = catalog.assault[id - 1].id = id;
            catalog.sniper[id - 1].name = catalog.assault[id - 1].name = "Gun " + std::to_string(id);
        }
        return catalog;
    }
    JsonFields root(*doc, path);
    ReadType(root, "sniper", GunType::Sniper, catalog.sniper);
    ReadType(root, "assault", GunType::Assault, catalog.assault);
    errors.insert(errors.end(), root.errors().begin(), root.errors().end());
    return catalog;
}

const GunCatalog& Guns() {
    // A static local is initialised on the first call only, so the faults are logged once and
    // later edits to the file have no effect in a running game.
    static const GunCatalog catalog = [] {
        std::vector<std::string> errors;
        GunCatalog c = LoadGunCatalog(DataPath("guns.json").string(), errors);
        for (const std::string& e : errors) engine::Debug::LogError(e);
        return c;
    }();
    return catalog;
}

}  // namespace content
