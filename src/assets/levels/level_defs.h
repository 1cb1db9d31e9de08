// The twenty levels, one file each: data/levels/level_NN.json.
//
// Ground positions are [x, z] in scene units; their height comes from the terrain when the level
// is built. Flight paths are [x, height above ground, z]. Yaw is degrees about +Y (0 faces +Z).
//
//   {
//     "level": 1, "objective": "...",
//     "player": {"position": [x, z], "yaw": 0},
//     "sniper": {"xray": false, "waveBased": false, "weakpoints": false, "dinos": [placement, ...]},
//     "assault": {"waves": [{"playerPosition": [x, z], "dinos": [placement, ...]}, ...]},
//     "protect": [{"name": "Ranger", "kind": "character" | "object", "position": [x, z], "yaw": 0}]
//   }
//   placement: {"species": "Raptor", "position": [x, z], "yaw": 0,
//               "state": "Idle" | "Walk" | "Run",
//               "behaviour": "RunAway" | "AttackPlayer" | "AttackOthers",
//               "respondInStart": false, "organs": ["heart", "lungs", "brain"],
//               "runTo": [x, z]            (RunAway),
//               "attack": "Ranger"         (AttackOthers: the name of a "protect" entry),
//               "flightPath": [[x, h, z], ...]  (fliers)}
//
// A level has "sniper" or "assault" as the level tables say; "protect" is optional.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace content {

// The dinosaur templates, by the names level files use.
const std::vector<std::string>& DinoSpeciesNames();

struct DinoPlacementDef {
    enum class InitialState { Idle = 0, Walk = 1, Run = 2 };
    enum class MainBehavior { RunAway = 0, AttackPlayer = 1, AttackOthers = 2 };

    std::string species;
    glm::vec2 position{0.0f};
    float yaw = 0.0f;
    InitialState state = InitialState::Idle;
    MainBehavior behaviour = MainBehavior::RunAway;
    bool respondInStart = false;
    bool heart = false, lungs = false, brain = false;
    float pace = 1.0f;  // the dinosaur's tempo in this level: its speeds and clip rates, times the species'
    glm::vec2 runTo{0.0f};
    std::string attack;
    std::vector<glm::vec3> flightPath;  // empty: a walker
    bool flying() const { return !flightPath.empty(); }
};

struct WaveDef {
    glm::vec2 playerPosition{0.0f};
    std::vector<DinoPlacementDef> dinos;
};

struct ProtectedDef {
    enum class Kind { Character, Object };
    std::string name;
    Kind kind = Kind::Object;
    glm::vec2 position{0.0f};
    float yaw = 0.0f;
};

struct LevelDef {
    int level = 1;
    std::string objective;
    glm::vec2 playerPosition{0.0f};
    float playerYaw = 0.0f;
    bool sniper = true;
    // Sniper levels.
    bool xray = false;
    bool waveBased = false;
    bool weakpoints = false;
    std::vector<DinoPlacementDef> dinos;
    // Assault levels.
    std::vector<WaveDef> waves;
    std::vector<ProtectedDef> protect;
};

// Reads and checks one level file. Faults go to `errors` naming file and field; the level that
// comes back is still playable (bad entries are left out, bad values made safe).
LevelDef LoadLevel(const std::string& path, int expectedLevel, std::vector<std::string>& errors);

// All twenty levels from data/levels, read on first use; faults are logged as errors.
const std::array<LevelDef, 20>& Levels();
const LevelDef& Level(int level);  // 1..20; others give level 1

}  // namespace content
