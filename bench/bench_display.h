// What a drawing benchmark draws with: for OpenGL a 1280x720 window and the GL backend (llvmpipe
// under Xvfb), otherwise the null backend; the log is quiet while it lives. With OpenGL and no
// display the benchmark is skipped and `ok()` is false.
//
//   bench::BenchDisplay display(state, gl, "world bench");
//   if (!display.ok()) return;
//   engine::RenderSystem render(display.TakeBackend());
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/backends.h"

namespace bench {

class BenchDisplay {
public:
    BenchDisplay(benchmark::State& state, bool gl, const char* title) {
        engine::Debug::SetEcho(false);
        engine::Screen::ReportSize(1280, 720);
        if (!gl) {
            backend_ = engine::CreateNullBackend();
            return;
        }
        window_ = std::make_unique<engine::Window>();
        if (!window_->Open({title, 1280, 720, false, false}) || !(backend_ = engine::CreateGLBackend())) {
            window_.reset();
            state.SkipWithError("no display with OpenGL 3.3 (run under Xvfb: DISPLAY=:99)");
        }
    }
    ~BenchDisplay() { engine::Debug::SetEcho(true); }

    bool ok() const { return backend_ != nullptr; }
    std::unique_ptr<engine::RenderBackend> TakeBackend() { return std::move(backend_); }
    engine::Window* window() const { return window_.get(); }
    // Shows the frame; with OpenGL the swap waits for it to be drawn.
    void Present() const {
        if (window_) window_->Present();
    }

private:
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::RenderBackend> backend_;
};

// A fresh preferences file in the temp folder for the benchmark's run, removed afterwards.
class BenchPrefs {
public:
    explicit BenchPrefs(const std::string& name) : file_(std::filesystem::temp_directory_path() / (name + ".sqlite3")) {
        std::filesystem::remove(file_);
        engine::PlayerPrefs::Open(file_);
    }
    ~BenchPrefs() {
        engine::PlayerPrefs::Close();
        std::filesystem::remove(file_);
    }

private:
    std::filesystem::path file_;
};

}  // namespace bench
