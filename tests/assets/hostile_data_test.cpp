// The hostile-data corpus: broken, oversized and malicious level, gun and input-script files.
// Each must load without a crash or an escaping exception, report its faults by file, and give
// values the game can play with.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "assets/guns/gun_defs.h"
#include "assets/json_fields.h"
#include "assets/levels/level_defs.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "support/fixtures.h"

namespace {
namespace fs = std::filesystem;

std::vector<std::string> Corpus(const char* kind) {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(PRIMEVAL_TEST_CORPUS) / kind)) files.push_back(entry.path().string());
    // Directory order is unspecified; sorting keeps the order of the cases the same on each
    // machine.
    std::sort(files.begin(), files.end());
    return files;
}

// Test names may hold only letters, digits and underscores, so "bad-name.json" becomes "bad_name".
// Files whose stems differ only in punctuation would end up with the same name, which the
// framework does not accept.
std::string CaseName(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = fs::path(info.param).stem().string();
    for (char& c : name) if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
bool Shipped(const std::string& file) { return fs::path(file).filename().string().rfind("shipped_", 0) == 0; }

void ExpectFaultsNamedByFile(const std::vector<std::string>& errors, const std::string& file) {
    // Files with the shipped prefix are the counterexample: they must load without a single error,
    // so a loader that complains about everything fails.
    if (Shipped(file)) {
        EXPECT_TRUE(errors.empty()) << errors.front();
        return;
    }
    // A fatal failure leaves only this helper; the calling test carries on with its own checks.
    ASSERT_FALSE(errors.empty());
    EXPECT_LE(errors.size(), content::kMaxJsonErrors + 1);
    // Each message must begin with the path of the file, not merely contain it.
    for (const std::string& e : errors) EXPECT_EQ(e.rfind(file, 0), 0u) << e;
}

class HostileLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(HostileLevel, LoadsAsAPlayableLevelWithItsFaultsNamed) {
    std::vector<std::string> errors;
    // Every file is loaded as level 1, whatever its name or content says.
    content::LevelDef def = content::LoadLevel(GetParam(), 1, errors);
    ExpectFaultsNamedByFile(errors, GetParam());
    // The bounds hold whatever the file asks for: at most 12 dinosaurs, 64 points to a flight path
    // and 300 units to either side.
    EXPECT_LE(def.dinos.size(), 12u);
    // An empty objective is tolerated only when some error was reported.
    EXPECT_FALSE(def.objective.empty() && errors.empty());
    for (const auto& d : def.dinos) {
        EXPECT_LE(d.flightPath.size(), 64u);
        EXPECT_LE(std::abs(d.position.x), 300.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, HostileLevel, ::testing::ValuesIn(Corpus("level")), CaseName);

class HostileGuns : public ::testing::TestWithParam<std::string> {};

TEST_P(HostileGuns, LoadsFifteenUsableGunsPerTypeWithItsFaultsNamed) {
    std::vector<std::string> errors;
    content::GunCatalog catalog = content::LoadGunCatalog(GetParam(), errors);
    ExpectFaultsNamedByFile(errors, GetParam());
    for (const auto* list : {&catalog.sniper, &catalog.assault}) {
        for (int id = 1; id <= content::GunCatalog::kPerType; ++id) {
            // The lists count from 0 and the ids from 1, so gun 1 sits at index 0.
            EXPECT_EQ((*list)[id - 1].id, id);
            EXPECT_LE((*list)[id - 1].name.size(), content::kMaxJsonString);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Corpus, HostileGuns, ::testing::ValuesIn(Corpus("gun")), CaseName);

class HostileScript : public ::testing::TestWithParam<std::string> {};

TEST_P(HostileScript, PlaysWhatItCanWithBoundedFingers) {
    engine::LogCapture log;
    std::optional<engine::InputScript> script = engine::InputScript::Load(GetParam());
    ASSERT_TRUE(script.has_value());
    engine::Engine engine;
    engine::InputSystem input;
    std::vector<engine::ScriptEvent> due;
    // The time lies so far ahead that the whole script falls due at once. Its touches then land in
    // a single frame, which puts the most strain on the limit of fingers.
    script->TakeDue(1e9, due);
    for (const engine::ScriptEvent& e : due) {
        // Events of other kinds are passed over, because only input adds to the touch count.
        if (e.kind == engine::ScriptEvent::Kind::Input) input.Queue(e.input);
    }
    engine.Frame(1.0f / 60.0f);
    EXPECT_LE(engine::Input::touchCount(), 32);
}

INSTANTIATE_TEST_SUITE_P(Corpus, HostileScript, ::testing::ValuesIn(Corpus("script")), CaseName);

// Sizes no corpus file should carry: a 10 MB name, and a document past the size bound.
TEST(HostileLevelSize, AnOversizedFileIsRefusedWholeWithoutReadingItAll) {
    testing_support::TempDir dir;
    const std::string path = (dir / "level_01.json").string();
    // The text is well-formed JSON of a little over 10,485,760 bytes, so its size is the only
    // reason to refuse it.
    std::ofstream(path) << R"({"level": 1, "objective": ")" << std::string(10u << 20, 'N') << R"("})";
    std::vector<std::string> errors;
    content::LevelDef def = content::LoadLevel(path, 1, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], path + ": larger than 4 MB");
    // The objective falls back to one made from the level number, and nothing of the long name
    // gets through.
    EXPECT_EQ(def.objective, "Level 1");
}

}  // namespace
