/*
 * Runs the whole program from parsed options to exit code. RunGame() opens the log and the stores,
 * applies the command line's settings, builds the engine's systems and loads the first scene. Each
 * turn of its loop then gathers input from the window or a script, runs one engine frame, takes
 * screenshots, shows the picture and lets the autoplayers queue input for the next frame, before
 * the checks that can end the run. The gallery replaces that loop with RunGallery(). The stores
 * and the log are closed last, after the engine's systems are gone.
 */
#include "app/game_app.h"

#include <SDL.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "app/autoplayer.h"
#include "app/frame_rate.h"
#include "app/front_autoplayer.h"
#include "app/level_run.h"
#include "app/scenes.h"
#include "app/soak.h"
#include "app/test_scene.h"
#include "scenes/gallery/gallery.h"
#include "assets/sounds/sound_bank.h"
#include "assets/ui_art/picture_cache.h"
#include "assets/ui_art/ui_sprites.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/detail/sdl_input.h"
#include "engine/input/input_script.h"
#include "engine/input/input_system.h"
#include "engine/nav/navigation.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/backends.h"
#include "engine/render/detail/render_backend.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_host.h"
#include "services/local_game_service.h"
#include "services/service_settings.h"
#include "game/state/static_variables.h"
#include "ui/front/menu_navigation.h"

namespace {
constexpr float kFixedFrame = 1.0f / 60.0f;
constexpr int kExitNotSaved = 5;  // the run went well but its changes could not be stored

void ApplyPrefSets(const AppOptions& options) {
    // Held until the function returns, so the whole list is written as one transaction.
    engine::PlayerPrefs::Transaction sets;
    for (const auto& [key, value] : options.setPrefs) {
        int n = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // Only text that is a complete int is stored as a number: "12" becomes an int, while
        // "12a", an empty value and "99999999999", which overflows, are stored as strings.
        if (!value.empty() && ec == std::errc() && end == value.data() + value.size()) engine::PlayerPrefs::SetInt(key, n);
        else engine::PlayerPrefs::SetString(key, value);
    }
}

void PrintPrefGets(const AppOptions& options) {
    for (const std::string& key : options.getPrefs) {
        // A key without a value prints as "key=", the same as one holding an empty string.
        auto value = engine::PlayerPrefs::GetText(key);
        std::printf("%s=%s\n", key.c_str(), value ? value->c_str() : "");
    }
    std::fflush(stdout);
}

// Focus changes reach the game once each, as application pause and resume.
void SetFocus(engine::Engine& engine, engine::InputSystem& input, bool focused) {
    // Window events and scripts both come through here, and a repeated report of the same state
    // stops at this test, so pauses and resumes alternate.
    if (engine::Application::isFocused() == focused) return;
    engine::Application::ReportFocus(focused);
    // The release of a key or button held now may go to another window, which would leave it down
    // in the game.
    if (!focused) input.Queue({.type = engine::InputEvent::Type::ReleaseAll});
    engine.SetApplicationPause(!focused);
}

// Window events; device input is dropped while a script drives the game, so a scripted run is
// the same with or without a window.
void PumpWindow(engine::Window& window, engine::Engine& engine, engine::InputSystem& input, bool scripted) {
    window.PollEvents([&](const SDL_Event& e) {
        // Quit is honoured even in a scripted run, so the window can still be closed.
        if (e.type == SDL_QUIT) engine::Application::Quit();
        if (e.type == SDL_WINDOWEVENT && !scripted) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) SetFocus(engine, input, false);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetFocus(engine, input, true);
        }
        engine::InputEvent event;
        if (!scripted && engine::detail::TranslateSdlEvent(e, window.size(), window.drawableSize(), event)) input.Queue(event);
    });
}

void PlayScript(engine::InputScript& script, double until, engine::Engine& engine, engine::InputSystem& input) {
    std::vector<engine::ScriptEvent> due;
    // Takes the events due by `until`. They are queued before the frame runs, so that frame
    // already sees them.
    script.TakeDue(until, due);
    for (const engine::ScriptEvent& e : due) {
        switch (e.kind) {
        case engine::ScriptEvent::Kind::Input: input.Queue(e.input); break;
        case engine::ScriptEvent::Kind::FocusLost: SetFocus(engine, input, false); break;
        case engine::ScriptEvent::Kind::FocusGained: SetFocus(engine, input, true); break;
        // Quit only raises a request: the remaining due events and the frame itself still run, and
        // RunGame() leaves its loop afterwards.
        case engine::ScriptEvent::Kind::Quit: engine::Application::Quit(); break;
        }
    }
}

// --until-level: level N unlocked in the save, or for N past the last level the last level won
// in this run, and the menu back up (the level's payment is stored by then).
bool UntilLevelReached(const AppOptions& options, int lastWon) {
    using SV = StaticVariables;
    if (options.untilLevel <= 0) return false;
    const bool pastTheLast = options.untilLevel > SV::mi_TotalLevels;
    // With 20 levels, 8 waits until level 8 is unlocked, while 21 waits for a win of level 20. In
    // a run without the front autoplayer lastWon stays 0, so the second case is never reached.
    if (pastTheLast ? lastWon < SV::mi_TotalLevels : SV::mi_UnlockedLevels < options.untilLevel) return false;
    if (engine::SceneManager::GetActiveScene().name != "0_Menu") return false;
    engine::Debug::Log(pastTheLast ? std::string("run: the last level is won") : "run: level " + std::to_string(options.untilLevel) + " is unlocked");
    return true;
}

bool SaveScreenshot(engine::RenderSystem& render, const std::string& file) {
    engine::Bitmap image;
    if (!render.ReadPixels(image)) {
        engine::Debug::LogError("screenshot: the renderer has no picture");
        return false;
    }
    if (!engine::SavePng(image, file)) return false;
    engine::Debug::Log("screenshot: " + file + " (" + std::to_string(image.width) + "x" + std::to_string(image.height) + ")");
    return true;
}
// "dir/shot.png", frame 120: "dir/shot-000120.png".
std::string Milliseconds(std::chrono::steady_clock::duration d) {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

std::string NumberedShot(const std::string& file, int frame) {
    const std::filesystem::path path(file);
    char number[16];
    // Padding to six digits keeps the files in frame order when sorted by name, up to frame
    // 999999. The buffer holds any int.
    std::snprintf(number, sizeof number, "-%06d", frame);
    return (path.parent_path() / (path.stem().string() + number + path.extension().string())).string();
}

// Runs each gallery shot as its own scene and saves its last frame as DIR/<name>.png.
int RunGallery(const AppOptions& options, engine::Engine& engine, engine::InputSystem& input,
               engine::RenderSystem& render, engine::Window& window) {
    std::vector<GalleryShot> shots = GalleryShots(options.galleryFilter);
    if (shots.empty()) {
        engine::Debug::LogError("gallery: no shot matches '" + options.galleryFilter + "'");
        return 1;
    }
    // The error_code form reports a failure instead of throwing; a folder that already exists is
    // no error.
    std::error_code ec;
    std::filesystem::create_directories(options.screenshot, ec);
    if (ec) {
        engine::Debug::LogError("gallery: cannot make the folder " + options.screenshot + ": " + ec.message());
        return 1;
    }
    int code = 0;
    const glm::ivec2 openedSize{options.windowWidth, options.windowHeight};
    glm::ivec2 currentSize = openedSize;
    for (size_t i = 0; i < shots.size() && !engine::Application::quitRequested(); ++i) {
        // A shot without a size of its own gets the opening size back, so one shot's size does not
        // carry over to the next. Quick mode keeps the opening size throughout.
        const glm::ivec2 wanted = shots[i].windowSize.x > 0 && !options.galleryQuick ? shots[i].windowSize : openedSize;
        if (wanted != currentSize) {
            window.SetSize(wanted.x, wanted.y);
            currentSize = wanted;
        }
        const std::string scene = "Gallery_" + shots[i].name;
        // Each shot gets a number of its own, counted from 10000.
        engine::SceneManager::RegisterScene({scene, 10000 + static_cast<int>(i), shots[i].build, {}});
        engine::SceneManager::LoadScene(scene);
        const int frames = options.galleryQuick ? 1 : std::max(1, shots[i].frames);
        // Runs one frame more than the count: a shot asking for 3 gets 4, and quick mode runs 2.
        for (int frame = 0; frame <= frames; ++frame) {
            // Passing true drops device input and focus changes, so the pictures do not depend on
            // the mouse or on which window is in front. A quit lets the current shot finish and be
            // saved.
            PumpWindow(window, engine, input, true);
            engine.Frame(kFixedFrame);
            window.Present();
        }
        const std::string file = (std::filesystem::path(options.screenshot) / (shots[i].name + ".png")).string();
        // A picture that cannot be saved makes the exit code 1, but the remaining shots are still
        // taken.
        if (!SaveScreenshot(render, file)) code = 1;
    }
    return code;
}
}  // namespace

std::filesystem::path ResolveDataDir(const AppOptions& options) {
    // The first source that is set wins: the option, then XDG_DATA_HOME, then HOME, then the
    // working folder. An environment variable that is set but empty counts as unset.
    if (!options.dataDir.empty()) return options.dataDir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "primeval";
    if (const char* home = std::getenv("HOME"); home && *home) return std::filesystem::path(home) / ".local/share/primeval";
    std::error_code ec;  // the working folder may be gone
    std::filesystem::path here = std::filesystem::current_path(ec);
    return (ec ? std::filesystem::path(".") : here) / "primeval-data";
}

// Returns 0 for a good run, 1 when no window opens or a picture cannot be saved, 2 when the
// display, the script or the soak cannot be used, and kExitNotSaved when storing was the only
// failure. A level run can end the loop with a code of its own.
int RunGame(const AppOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    if (!options.headless) {
        if (const std::string missing = engine::Window::MissingDisplay(); !missing.empty()) {
            std::fprintf(stderr, "primeval: %s; set DISPLAY to a running X server, or add --headless to run without a window%s\n",
                         missing.c_str(), options.screenshot.empty() ? "" : " (--screenshot needs the window)");
            return 2;
        }
    }
    engine::Debug::SetVerbose(options.verbose);
    std::optional<engine::InputScript> script;
    if (!options.script.empty()) {
        // Loaded ahead of the log and the stores, so a script that cannot be read ends the run
        // before the save is opened.
        script = engine::InputScript::Load(options.script);
        if (!script) return 2;
    }
    std::filesystem::path dataDir = ResolveDataDir(options);
    engine::Debug::OpenLogFile(dataDir / "primeval.log");
    engine::Debug::InstallCrashHandler();
    // The gallery sets up the states it shows in a store of its own, in memory: the save is
    // never touched.
    if (!options.gallery) {
        engine::PlayerPrefs::Open(dataDir / "prefs.sqlite3");
        LocalGameService::Get().Open(dataDir / "game_service.sqlite3");
    }
    // Must follow the opening of the store, or the values would not reach the save.
    ApplyPrefSets(options);
    // Nobody can press a test ad's close button in a headless run: it closes itself.
    ServiceSettings::ClearOverrides();
    // Set before the command line's own service settings, so that those have the last word on this
    // key too.
    if (options.headless) ServiceSettings::Override("testAds.autoClose", "true");
    for (const auto& [key, value] : options.setServices) ServiceSettings::Override(key, value);

    // An explicit seed wins. Without one, headless runs use 1 and so repeat exactly, while
    // windowed runs take the clock and differ.
    std::uint32_t seed = options.seed.value_or(
        options.headless ? 1u : static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Random::InitState(seed);
    engine::Screen::ReportSize(options.windowWidth, options.windowHeight);
    // These are process-wide: a quit request left by an earlier call would end this run after one
    // frame. Reporting focus as held makes the first loss count as a change in SetFocus().
    engine::Application::ClearQuitRequest();
    engine::Application::ReportFocus(true);

    int code = 0;
    {
        // The inner block destroys the systems, in reverse order of their making, before the
        // preferences and the log are closed below, so whatever they store or log while shutting
        // down still has somewhere to go.
        engine::Engine engine;
        engine::PhysicsWorld physics;
        engine::Navigation navigation;
        navigation.cacheDirectory = dataDir / "navmesh";  // the outdoor scenes' meshes, built once
        content::ui_art::SetPictureCacheRoot(dataDir / "ui-pictures");
        engine::InputSystem input;
        // Declared ahead of the render system and so destroyed after it: OpenGL objects can only
        // be freed while their context exists.
        std::unique_ptr<engine::Window> window;
        std::unique_ptr<engine::RenderBackend> backend;
        if (options.headless) {
            backend = engine::CreateNullBackend();
        } else {
            window = std::make_unique<engine::Window>();
            if (!window->Open({"Primeval Hunt", options.windowWidth, options.windowHeight, false, true}) ||
                !(backend = engine::CreateGLBackend())) {
                std::fprintf(stderr, "primeval: no window with OpenGL 3.3 could be opened; --headless runs without one\n");
                // This early return skips the end of the function, so it closes the store and the
                // log itself.
                engine::PlayerPrefs::Close();
                engine::Debug::CloseLogFile();
                return 1;
            }
        }
        // The window's backend draws the whole run: textures and merged scenery need no copy
        // once it has them.
        engine::Textures::SetPixelsFreedOnUpload(window != nullptr);
        engine::Mesh::SetArraysFreedOnUpload(window != nullptr);
        engine::RenderSystem render(std::move(backend));
        // Headless runs are silent by choice; a machine without a sound device is silent too,
        // with the same clocks, and says so in one line.
        engine::AudioSystem audio(options.headless ? engine::AudioOutput::Null : engine::AudioOutput::Device);
        SoundBank::LoadAll();
        engine::UiHost ui;
        ui.SetToastBackground(content::ui_art::UiSprite("panel_toast"));
        // Scenes must be registered before one can be loaded by number or name.
        RegisterGameScenes(options.level, options.adsCheck);
        if (options.gallery) {
            code = RunGallery(options, engine, input, render, *window);
        } else if (options.sceneTest) {
            RegisterTestScene();
            engine::SceneManager::LoadScene(kTestSceneName);
        } else {
            engine::SceneManager::LoadScene(0);
        }

        // Headless and scripted runs step 1/60 s a frame; windowed play follows real time,
        // paced to the display (vsync where the driver honours it, a sleep otherwise).
        // The autoplayer drives like a script: device input is dropped and frames are even.
        const bool driven = script.has_value() || options.autoplay;
        const bool fixedStep = options.headless || driven;
        // The shortest time between two frames: about 16.7 ms on a 60 Hz display. Measuring with
        // --fps sets it to zero, so the sleeps below return at once and do not cap the rate.
        const auto pace = std::chrono::duration<double>(options.fps ? 0.0 : 1.0 / (window ? window->refreshRate() : 60.0));
        FrameRate frameRate;
        auto last = std::chrono::steady_clock::now();
        double elapsed = 0.0;  // seconds of frames run, in double so scripted times land on exact frames
        LevelRun levelRun(options);
        std::optional<Autoplayer> autoplayer;
        std::optional<FrontAutoplayer> frontAutoplayer;
        bool menuAnswered = false;
        unsigned drawnSwitches = 0;
        auto firstFrame = started;
        // With a level given, the level player starts at once; without one, the front player works
        // its way there from the menu and owns a level player itself.
        if (options.autoplay && options.level > 0) autoplayer.emplace(input);
        else if (options.autoplay) frontAutoplayer.emplace(input);
        std::optional<Soak> soak;
        if (!options.soak.empty() && !soak.emplace().Open(options.soak, options.level)) {
            engine::PlayerPrefs::Close();
            return 2;
        }
        // A negative frame count means no limit, and a gallery run skips the loop altogether.
        for (int frame = 0; !options.gallery && (options.frames < 0 || frame < options.frames); ++frame) {
            if (window) PumpWindow(*window, engine, input, driven);
            float dt = kFixedFrame;
            if (!fixedStep) {
                // After a slow frame the deadline has already passed and there is no wait. The
                // real time since the last frame becomes dt, so a frame of 25 ms at 60 Hz steps
                // the game by 0.025 s.
                std::this_thread::sleep_until(last + pace);
                auto now = std::chrono::steady_clock::now();
                dt = std::chrono::duration<float>(now - last).count();
                last = now;
            }
            // Advanced before the script is read, so the first fixed frame already takes the
            // events up to 1/60 s.
            elapsed += dt;
            if (script) PlayScript(*script, elapsed, engine, input);
            // A frame after a switch is the new scene's first drawn: its time counts from the request.
            const bool firstOfScene = engine.scenes().switches() != drawnSwitches;
            drawnSwitches = engine.scenes().switches();
            // Name and request time are read before Frame(), since game code running in it may ask
            // for yet another scene and change both.
            const std::string sceneDrawn = firstOfScene ? engine::SceneManager::GetActiveScene().name : std::string();
            const auto sceneRequested = engine.scenes().lastSwitchRequest();
            engine.Frame(dt);
            // Both kinds of screenshot are taken before Present(): after a buffer swap OpenGL no
            // longer guarantees what the back buffer holds.
            if (!options.screenshot.empty() && frame == options.frames - 1 && !SaveScreenshot(render, options.screenshot)) code = 1;
            // Frame 0 counts: with 30 the shots are of frames 0, 30, 60 and so on.
            if (options.screenshotEvery > 0 && frame % options.screenshotEvery == 0 &&
                !SaveScreenshot(render, NumberedShot(options.screenshot, frame)))
                code = 1;
            if (window) {
                window->Present();
                window->SyncFullScreen();
                // Windowed runs with fixed steps wait here, after presenting, while real-time play
                // has already waited at the top of the loop. Headless runs never wait and go as
                // fast as they can.
                if (fixedStep) {
                    std::this_thread::sleep_until(last + pace);
                    last = std::chrono::steady_clock::now();
                }
            }
            if (frame == 0) firstFrame = std::chrono::steady_clock::now();  // drawn and shown
            if (firstOfScene) {
                engine::Debug::Log("scene '" + sceneDrawn + "' first drawn " + Milliseconds(std::chrono::steady_clock::now() - sceneRequested) +
                                   " ms after it was asked for");
            }
            // Runs after the frame, so the player decides on what was just drawn and its input
            // goes into the next frame.
            if (autoplayer) autoplayer->AfterFrame();
            frameRate.AfterFrame(frame);
            if (frontAutoplayer) frontAutoplayer->AfterFrame();
            // When the soak asks for it, a new player replaces the old one with its counters at
            // zero, so the summary printed at the end covers only the last player.
            if (soak && soak->AfterFrame()) autoplayer.emplace(input);
            // No value means carry on; a value ends the run.
            if (std::optional<int> result = levelRun.AfterFrame()) {
                code = *result;
                break;
            }
            if (UntilLevelReached(options, frontAutoplayer ? frontAutoplayer->lastWon() : 0)) break;
            // Logged once, the first time the menu holds the focus; later visits to the menu are
            // not timed.
            if (!menuAnswered && MenuNavigation::_instance && MenuNavigation::_instance->focused()) {
                menuAnswered = true;
                const auto now = std::chrono::steady_clock::now();
                // The boot may wait for a menu-ad picture before asking for the menu: the first
                // frame's time plus the menu's own load is the start without that wait.
                engine::Debug::Log("run: the menu answers input " + Milliseconds(now - started) + " ms after start, " +
                                   Milliseconds(now - engine.scenes().lastRequest()) + " ms after it was asked for; the first frame was drawn " +
                                   Milliseconds(firstFrame - started) + " ms after start");
                if (options.untilMenu) break;
            }
            // Checked after the frame, so a quit raised by the window, the script or the game
            // still gets its frame finished.
            if (engine::Application::quitRequested()) break;
        }
        // Printed inside the block, because the players and the objects they refer to end with it.
        if (autoplayer) std::printf("%s\n", autoplayer->Summary().c_str());
        if (options.fps) std::printf("%s\n", frameRate.Summary().c_str());
        if (frontAutoplayer) std::printf("%s\n", frontAutoplayer->levelPlayer().Summary().c_str());
    }
    // The root is global and would otherwise still point into this run's data folder.
    content::ui_art::SetPictureCacheRoot({});
    // Read after the systems are gone, so changes made during shutdown are included, and before
    // the store closes.
    PrintPrefGets(options);
    if (engine::PlayerPrefs::writesFailed()) {
        std::fprintf(stderr, "primeval: settings and progress of this run could not be saved to %s\n",
                     (dataDir / "prefs.sqlite3").string().c_str());
        // An earlier failure keeps its own code.
        if (code == 0) code = kExitNotSaved;
    }
    engine::PlayerPrefs::Close();
    engine::Debug::CloseLogFile();
    return code;
}
