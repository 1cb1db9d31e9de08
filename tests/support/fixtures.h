// Shared test scaffolding: a fresh engine per case, a temporary folder, a fresh preferences file.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"

namespace testing_support {

// A folder under the system temp dir, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// The whole file as text ("" when it cannot be read).
std::string ReadText(const std::filesystem::path& file);

// A fresh engine and a fresh preferences store for each case. Frames run at 1/60 s.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine_->Frame(dt);
    }
    engine::Engine& engine() { return *engine_; }

    TempDir dir_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testing_support
