// Command-line options of the primeval program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct AppOptions {
    bool headless = false;
    int frames = -1;                 // -1: run until quit
    std::string dataDir;             // empty: $XDG_DATA_HOME/primeval or ~/.local/share/primeval
    std::optional<std::uint32_t> seed;
    std::vector<std::pair<std::string, std::string>> setPrefs;  // --set KEY=VALUE, applied at start
    std::vector<std::pair<std::string, std::string>> setServices;  // --set of a services.json path
    std::vector<std::string> getPrefs;                          // --get KEY, printed at exit
    int windowWidth = 1280;          // --window-size WxH; headless runs report this screen size too
    int windowHeight = 720;
    std::string screenshot;          // PNG of the last of --frames N frames (needs a window)
    int screenshotEvery = 0;         // > 0: also every this many frames, numbered (--screenshot-every)
    std::string script;              // scripted input file (see engine/input/input_script.h)
    bool sceneTest = false;          // the renderer's test scene instead of the game
    bool adsCheck = false;           // --ads-check: the ad test page instead of the menu
    bool gallery = false;            // render the content gallery into the --screenshot folder
    std::string galleryFilter;       // only shots whose name contains this
    bool galleryQuick = false;       // one frame a shot, every shot at the window's size: a check that each shot builds and draws
    int level = 0;                   // --level N: start level N's scene directly (0: the stored level)
    bool begin = false;              // press "Btn_Begin" once the objective page is up
    double seconds = -1.0;           // end the run after this many seconds of frames, paused or not (< 0: never)
    bool untilResult = false;        // end the run at the level-complete (0) or failed (3) screen
    std::vector<std::string> presses;  // --press NAME: press that button once, when it first can be (one press a frame)
    bool autoplay = false;           // the autoplayer plays: the level, or without --level the whole front end
    int untilLevel = 0;              // --until-level N: end the run (exit 0) once level N is unlocked; 21: the last level won
    bool untilMenu = false;          // end the run (exit 0) once the main menu answers input
    std::string soak;                // --soak FILE: autoplay level after level, figures to FILE
    bool verbose = false;            // trace lines and the libraries' messages on the console too
    bool fps = false;                // windowed frames unpaced, their rate printed at the end
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    AppOptions options;
    std::string error;  // non-empty: print it and exit with code 2
};

ParsedOptions ParseOptions(int argc, const char* const* argv);
const char* UsageText();
