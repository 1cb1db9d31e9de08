/*
 * Reads the level selection's details into a table indexed by level number minus 1, so entries may
 * stand in any order in the file. Faults collect while reading and are appended to the caller's
 * list at the end. LevelDetailsTable does this once, on its first call, and logs what was found.
 */
#include "assets/levels/level_details_data.h"

#include "assets/data_path.h"
#include "assets/json_fields.h"
#include "engine/core/log.h"

namespace content {

std::array<LevelDetailsDef, 20> LoadLevelDetails(const std::string& path, std::vector<std::string>& errors) {
    std::array<LevelDetailsDef, 20> table;
    std::string error;
    std::unique_ptr<nlohmann::json> doc = ReadJsonFile(path, error);
    if (!doc) {
        errors.push_back(error);
        return table;
    }
    JsonFields in(*doc, path);
    std::array<bool, 20> seen{};
    const size_t count = in.ArraySize("levels");
    for (size_t i = 0; i < count; ++i) {
        JsonFields level = in.Child("levels", i);
        const int n = level.Int("level", 1, 20);
        LevelDetailsDef def;
        def.fireRate = level.Int("fireRate", 0, 100);
        def.rewards = level.Int("rewards", 0, 100);
        static const std::vector<std::string> kGrades{"Basic", "Medium", "Hard"};
        def.difficulty = kGrades[static_cast<size_t>(level.Choice("difficulty", kGrades))];
        // A repeated level is reported and the later entry replaces the earlier. The index relies
        // on Int giving 1..20 even for a bad field.
        if (seen[n - 1]) level.Error("level", "level " + std::to_string(n) + " appears twice");
        seen[n - 1] = true;
        table[n - 1] = def;
    }
    // When "levels" is no array the count is 0, so all twenty are reported here too.
    for (int n = 1; n <= 20; ++n)
        if (!seen[n - 1]) in.Error("levels", "level " + std::to_string(n) + " has no details");
    errors.insert(errors.end(), in.errors().begin(), in.errors().end());
    return table;
}

const std::array<LevelDetailsDef, 20>& LevelDetailsTable() {
    static const std::array<LevelDetailsDef, 20> table = [] {
        std::vector<std::string> errors;
        auto t = LoadLevelDetails(DataPath("level_details.json").string(), errors);
        for (const std::string& e : errors) engine::Debug::LogError(e);
        return t;
    }();
    return table;
}

}  // namespace content
