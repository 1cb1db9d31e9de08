// What the level selection tells about each level, read from data/level_details.json:
//
//   {"levels": [{"level": 1, "fireRate": 30, "rewards": 20, "difficulty": "Basic"}, ...]}
//
// fireRate and rewards are percentages (0..100); difficulty is "Basic", "Medium" or "Hard".
// Authored so the difficulty rises with the level number.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace content {

struct LevelDetailsDef {
    int fireRate = 0;
    int rewards = 0;
    std::string difficulty;
};

// Every fault is added to `errors` ("file: levels[3].fireRate: ...") and the level keeps empty
// details; a level missing from the file too.
std::array<LevelDetailsDef, 20> LoadLevelDetails(const std::string& path, std::vector<std::string>& errors);

// The game's table, read on first use; faults are logged as errors.
const std::array<LevelDetailsDef, 20>& LevelDetailsTable();

}  // namespace content
