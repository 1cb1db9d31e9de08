/*
 * Turns the level files into LevelDef values, loading all twenty once on the first call of
 * Levels(). Within a file, LoadLevel reads the protected entries first, then the dinosaurs or
 * waves, because a placement's attack target is checked against the protected names. Faults do not
 * stop the reading: they collect in an error list shared by a JsonFields and its children, while
 * positions are clamped, overlong lists cut and faulty placements dropped.
 */
#include "assets/levels/level_defs.h"

#include <algorithm>
#include <cstdio>

#include "assets/data_path.h"
#include "assets/dinos/dino_roster.h"
#include "assets/json_fields.h"
#include "assets/vocabulary.h"
#include "engine/core/log.h"

namespace content {

const std::vector<std::string>& DinoSpeciesNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const SpeciesName& s : kSpeciesNames) out.emplace_back(s.name);
        return out;
    }();
    return names;
}

namespace {

constexpr float kWorldHalf = 300.0f;  // levels lie inside [-300, 300] on x and z
constexpr float kMinPace = 0.3f;       // slower than this a run reads as a crawl
constexpr size_t kMaxWaves = 6;
constexpr size_t kMaxProtected = 8;
constexpr size_t kMaxFlightPoints = 64;

glm::vec2 Ground(JsonFields& f, const std::string& key) {
    // Both elements are read unchecked, so this relies on FloatArray returning `count` values even
    // after it has recorded an error.
    std::vector<float> v = f.FloatArray(key, 2);
    glm::vec2 p{v[0], v[1]};
    // p.y holds the world z. [350, -20] records an error and becomes (300, -20).
    if (std::abs(p.x) > kWorldHalf || std::abs(p.y) > kWorldHalf) {
        f.Error(key, "lies outside the level area (|x|, |z| <= 300)");
        p = glm::clamp(p, glm::vec2(-kWorldHalf), glm::vec2(kWorldHalf));
    }
    return p;
}

// Fills `d` and tells whether that went without a new error. The error list belongs to the whole
// file, so only its growth during this call counts; earlier faults elsewhere do not reject this
// placement. On false `d` may be half filled and is to be discarded.
bool ReadPlacement(JsonFields p, const std::vector<std::string>& protectedNames, DinoPlacementDef& d) {
    size_t before = p.errors().size();
    const auto& species = DinoSpeciesNames();
    d.species = species[static_cast<size_t>(p.Choice("species", species))];
    d.position = Ground(p, "position");
    d.yaw = p.Float("yaw", -360.0f, 360.0f);
    // Choice returns an index that is cast straight to the enum, so the strings here and in the
    // next call must keep the order of the enum values: "Run" is index 2, InitialState::Run.
    d.state = static_cast<DinoPlacementDef::InitialState>(p.Choice("state", {"Idle", "Walk", "Run"}));
    d.behaviour = static_cast<DinoPlacementDef::MainBehavior>(p.Choice("behaviour", {"RunAway", "AttackPlayer", "AttackOthers"}));
    d.respondInStart = p.Has("respondInStart") && p.Bool("respondInStart");
    if (p.Has("organs")) {
        // Indexing a const json by key requires the key to exist, which the Has test above
        // ensures.
        const auto& organs = p.node()["organs"];
        if (!organs.is_array()) p.Error("organs", "expected a list of \"heart\", \"lungs\", \"brain\"");
        // The array test is repeated because the error above does not return. The cap bounds the
        // work on an overlong list; a repeated organ just sets its flag again.
        for (size_t i = 0; organs.is_array() && i < std::min<size_t>(organs.size(), kMaxJsonErrors); ++i) {
            std::string o = organs[i].is_string() ? organs[i].get<std::string>() : "";
            if (o == "heart") d.heart = true;
            else if (o == "lungs") d.lungs = true;
            else if (o == "brain") d.brain = true;
            else p.Error("organs[" + std::to_string(i) + "]", "expected \"heart\", \"lungs\" or \"brain\"");
        }
    }
    if (p.Has("pace")) d.pace = p.Float("pace", kMinPace, 1.0f);
    // An unknown behaviour reads as index 0, RunAway, so one misspelt behaviour can also bring a
    // complaint about a missing runTo.
    if (d.behaviour == DinoPlacementDef::MainBehavior::RunAway) d.runTo = Ground(p, "runTo");
    if (d.behaviour == DinoPlacementDef::MainBehavior::AttackOthers) {
        d.attack = p.String("attack");
        // An empty name is skipped here because String was called without allowEmpty and has
        // already reported it.
        if (!d.attack.empty() && std::find(protectedNames.begin(), protectedNames.end(), d.attack) == protectedNames.end())
            p.Error("attack", "\"" + d.attack + "\" names no entry of \"protect\"");
    }
    if (p.Has("flightPath")) {
        size_t n = p.ArraySize("flightPath");
        if (n < 2) p.Error("flightPath", "needs at least 2 points");
        if (n > kMaxFlightPoints) {
            p.Error("flightPath", "holds " + std::to_string(n) + " points; the first " + std::to_string(kMaxFlightPoints) + " are used");
            n = kMaxFlightPoints;
        }
        for (size_t i = 0; i < n; ++i) {
            const auto& pt = p.node()["flightPath"][i];
            glm::vec3 at;
            // The size test must come before the indexing. A failure may leave `at` partly
            // written, so the point is skipped, and the loop goes on to report further bad points.
            if (!pt.is_array() || pt.size() != 3 || !JsonFloat(pt[0], at.x) || !JsonFloat(pt[1], at.y) || !JsonFloat(pt[2], at.z)) {
                p.Error("flightPath[" + std::to_string(i) + "]", "expected [x, height, z]");
                continue;
            }
            d.flightPath.push_back(at);
        }
    }
    return p.errors().size() == before;
}

// Reads up to `max` placements and returns the good ones. Dropped placements leave no gap, so
// positions in the result may differ from those in the file, and the result can be empty.
std::vector<DinoPlacementDef> ReadDinos(JsonFields& parent, const std::vector<std::string>& protectedNames, size_t min, size_t max) {
    std::vector<DinoPlacementDef> dinos;
    size_t n = parent.ArraySize("dinos");
    // A missing list was already reported by ArraySize, so Has avoids a second error. With 14
    // entries and a max of 12, the error is recorded and the first 12 are still read.
    if (parent.Has("dinos") && (n < min || n > max))
        parent.Error("dinos", "holds " + std::to_string(n) + " dinosaurs; expected " + std::to_string(min) + " to " + std::to_string(max));
    n = std::min(n, max);  // the rest are left out
    for (size_t i = 0; i < n; ++i) {
        DinoPlacementDef d;
        if (ReadPlacement(parent.Child("dinos", i), protectedNames, d)) dinos.push_back(std::move(d));
    }
    return dinos;
}

}  // namespace

LevelDef LoadLevel(const std::string& path, int expectedLevel, std::vector<std::string>& errors) {
    LevelDef def;
    // The number and the kind of level come from the caller's expectedLevel, not from the file; a
    // file that says otherwise only earns an error below.
    def.level = expectedLevel;
    def.sniper = level_tables::GunTypeOfLevel(expectedLevel) != 2;
    std::string error;
    auto doc = ReadJsonFile(path, error);
    if (!doc) {
        errors.push_back(error);
        def.objective = "Level " + std::to_string(expectedLevel);
        return def;
    }
    JsonFields in(*doc, path);
    int number = in.Int("level", 1, 20);
    if (in.Has("level") && number != expectedLevel) in.Error("level", "says " + std::to_string(number) + " in the file of level " + std::to_string(expectedLevel));
    def.objective = in.String("objective");
    JsonFields player = in.Child("player");
    def.playerPosition = Ground(player, "position");
    def.playerYaw = player.Float("yaw", -360.0f, 360.0f);

    std::vector<std::string> protectedNames;
    if (in.Has("protect")) {
        size_t n = in.ArraySize("protect");
        if (n > kMaxProtected) {
            in.Error("protect", "holds " + std::to_string(n) + " entries; expected at most " + std::to_string(kMaxProtected));
            // Entries past the limit also stay out of protectedNames, so a dinosaur told to attack
            // one of them is reported as naming no entry.
            n = kMaxProtected;
        }
        for (size_t i = 0; i < n; ++i) {
            JsonFields p = in.Child("protect", i);
            ProtectedDef d;
            d.name = p.String("name");
            d.kind = static_cast<ProtectedDef::Kind>(p.Choice("kind", {"character", "object"}));
            d.position = Ground(p, "position");
            d.yaw = p.Float("yaw", -360.0f, 360.0f);
            // The name must be copied before the next line moves `d` away.
            protectedNames.push_back(d.name);
            def.protect.push_back(std::move(d));
        }
    }

    const char* wanted = def.sniper ? "sniper" : "assault";
    const char* other = def.sniper ? "assault" : "sniper";
    // The section of the other kind is reported but not read.
    if (in.Has(other)) in.Error(other, std::string("level ") + std::to_string(expectedLevel) + " is a " + wanted + " level");
    JsonFields kind = in.Child(wanted);
    if (def.sniper) {
        def.xray = kind.Bool("xray");
        def.waveBased = kind.Bool("waveBased");
        def.weakpoints = kind.Bool("weakpoints");
        def.dinos = ReadDinos(kind, protectedNames, 1, 12);
    } else {
        size_t n = kind.ArraySize("waves");
        if (kind.Has("waves") && (n < 1 || n > kMaxWaves)) kind.Error("waves", "holds " + std::to_string(n) + " waves; expected 1 to " + std::to_string(kMaxWaves));
        n = std::min(n, kMaxWaves);  // the rest are left out
        for (size_t i = 0; i < n; ++i) {
            JsonFields w = kind.Child("waves", i);
            WaveDef wave;
            wave.playerPosition = Ground(w, "playerPosition");
            wave.dinos = ReadDinos(w, protectedNames, 1, 12);
            // Unlike a faulty placement, a wave is kept even when none of its dinosaurs survived,
            // so wave indices match the file.
            def.waves.push_back(std::move(wave));
        }
    }
    // Appended rather than assigned, since Levels() passes one list through all twenty calls.
    errors.insert(errors.end(), in.errors().begin(), in.errors().end());
    return def;
}

const std::array<LevelDef, 20>& Levels() {
    static const std::array<LevelDef, 20> levels = [] {
        std::array<LevelDef, 20> all;
        std::vector<std::string> errors;
        for (int n = 1; n <= 20; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "levels/level_%02d.json", n);
            // Level 7 reads levels/level_07.json and lands in slot 6.
            all[n - 1] = LoadLevel(DataPath(name).string(), n, errors);
        }
        for (const std::string& e : errors) engine::Debug::LogError(e);
        return all;
    }();
    return levels;
}

const LevelDef& Level(int level) { return Levels()[(level >= 1 && level <= 20) ? level - 1 : 0]; }

}  // namespace content
