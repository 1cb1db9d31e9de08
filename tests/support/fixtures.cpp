/*
 * Provides the temporary folder, file reading and engine setup that the test fixtures share.
 */
#include "support/fixtures.h"

#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    // Two random numbers keep test processes running at the same time out of each other's folders.
    path_ = std::filesystem::temp_directory_path() / ("primeval-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    // With an error code, a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

EngineTest::EngineTest() {
    engine::PlayerPrefs::Open(dir_ / "prefs.sqlite3");
    engine_ = std::make_unique<engine::Engine>();
}

EngineTest::~EngineTest() {
    // Reverses the constructor's order, so the preferences stay open for as long as the engine
    // exists.
    engine_.reset();
    engine::PlayerPrefs::Close();
}

}  // namespace testing_support
