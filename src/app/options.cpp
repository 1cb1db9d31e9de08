/*
 * Turns the command line into an AppOptions value, or into an error text that main prints above
 * the usage before it exits with code 2. ParseOptions works in two passes: a loop reads the
 * arguments from left to right and stops at the first bad one, then checks on the finished set
 * refuse combinations that cannot work together. Those checks wait for the loop because options
 * may come in any order. Nothing is acted on here: preferences, service values and button presses
 * are only collected for the code that runs the game.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/http_request.h"
#include "services/service_settings.h"

namespace {
// Succeeds only if the whole text is one number within min..max, both ends included. Empty text,
// "12x", a leading space or plus sign, and a number too big for long long all fail. A number that
// parses but lies out of range has already been written to out, so callers must use out only after
// a true result.
bool ParseInt(std::string_view text, long long min, long long max, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check is what refuses trailing characters: for "12x" from_chars reports no error and
    // merely stops at the x.
    return ec == std::errc() && end == text.data() + text.size() && out >= min && out <= max;
}
}  // namespace

// One string literal, so the pointer stays valid for the whole run and nobody frees it. The ranges
// quoted in it (levels 1..20, 2..20 and 21) repeat limits that ParseOptions enforces, so change
// both together.
const char* UsageText() {
    return "usage: primeval [options]\n"
           "  --headless          run without a window or sound, at a fixed 1/60 s frame\n"
           "  --frames N          stop after N frames\n"
           "  --data-dir DIR      keep saves and settings in DIR\n"
           "  --seed N            seed of the random generator (headless default: 1)\n"
           "  --set KEY=VALUE     store a preference before the game starts (whole numbers as ints);\n"
           "                      a dotted path of data/services.json (testAds.Admob.fill=false)\n"
           "                      sets that value for this run instead\n"
           "  --config-url URL    fetch the remote configuration from this server for this run (https,\n"
           "                      or http on this machine: build/config-server prints its URL)\n"
           "  --get KEY           print a stored preference as KEY=VALUE when the run ends\n"
           "  --window-size WxH   size of the window in pixels (default 1280x720)\n"
           "  --screenshot FILE   save the last frame as PNG (needs --frames N and a window)\n"
           "  --screenshot-every K also save every K-th frame, numbered: FILE's name with the frame\n"
           "                      number before its extension (shot.png: shot-000120.png)\n"
           "  --script FILE       play scripted input: lines 'TIME DEVICE ACTION ...', e.g.\n"
           "                      '0.5 key down W', '1.0 mouse down 0 640 360', '2.0 touch move 1 700 300',\n"
           "                      '3.0 pad axis leftx 0.5', '4.0 focus lost', '9.0 quit'; with a script\n"
           "                      every frame is 1/60 s, so runs repeat exactly, windowed or not\n"
           "  --scene-test        show the renderer's test scene\n"
           "  --ads-check         start on the ad test page (one button per ad network operation)\n"
           "  --gallery           save a picture of every species, rifle, environment and UI page\n"
           "                      into the --screenshot folder\n"
           "  --gallery-only TEXT only the gallery shots whose name contains TEXT (or a part of it\n"
           "                      between '|')\n"
           "  --ui-gallery        the gallery's UI pages only\n"
           "  --gallery-quick     the gallery (or the shots another gallery option picks) at one frame\n"
           "                      a shot, each at the window's size (a check that every shot builds\n"
           "                      and draws; not pictures to judge)\n"
           "  --level N           start level N (1..20) directly, with the gun type it is played with\n"
           "  --begin             press BEGIN once the objective page is up\n"
           "  --seconds S         end the run after S seconds of frames, paused or not (exit 0, or 4 with\n"
           "                      --until-result)\n"
           "  --until-result      end the run when the level is complete (exit 0) or failed (exit 3)\n"
           "  --press NAME        press the button NAME once, the first frame it is shown and enabled\n"
           "  --autoplay          let the autoplayer play: the --level given, or without one the whole\n"
           "                      game from the main menu (levels, gun shop, purchases)\n"
           "  --until-level N     end the run (exit 0) once level N (2..20) is unlocked in the save;\n"
           "                      21: once the last level is won\n"
           "  --until-menu        end the run (exit 0) once the main menu answers input\n"
           "  --verbose           print every log line on the console too (the log file always has them)\n"
           "  --soak FILE         autoplay level after level, over and over, writing memory and frame\n"
           "                      time figures to FILE every 10 s (implies --autoplay)\n"
           "  --fps               draw windowed frames unpaced and print the frame rate after the\n"
           "                      first 30 frames (the level's start) as 'fps RATE over N frames'\n"
           "  --help              show this text\n"
           "  --version           show the version\n";
}

// When an option is repeated, a single value takes the last one given, while --set, --get and
// --press add to their lists in order. If error is set, the options hold whatever was read before
// it, so callers must look at error first, as main does.
ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions parsed;
    AppOptions& o = parsed.options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Fetches the argument after the current option and moves i past it, so the loop does not
        // read it again as an option. It is taken whatever it looks like: "--data-dir --fps" names
        // a folder "--fps". On false the error is already set and the caller only has to break.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                parsed.error = "option " + std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        long long n = 0;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            // Only noted, and the loop goes on, so a later bad argument still wins: "--help
            // --bogus" ends as an error, not as the help text.
            o.help = true;
        } else if (arg == "--verbose" || arg == "-v") {
            o.verbose = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--fps") {
            o.fps = true;
        } else if (arg == "--frames") {
            if (!value(v)) break;
            // The upper limit keeps the cast to int below lossless. 0 is accepted here, but the
            // --screenshot check further down asks for at least 1 unless --screenshot-every is
            // given.
            if (!ParseInt(v, 0, 1'000'000'000, n)) { parsed.error = "--frames needs a whole number >= 0, not '" + std::string(v) + "'"; break; }
            o.frames = static_cast<int>(n);
        } else if (arg == "--screenshot-every") {
            if (!value(v)) break;
            if (!ParseInt(v, 1, 1'000'000, n)) { parsed.error = "--screenshot-every needs a whole number >= 1, not '" + std::string(v) + "'"; break; }
            o.screenshotEvery = static_cast<int>(n);
        } else if (arg == "--seed") {
            if (!value(v)) break;
            if (!ParseInt(v, 0, 0xFFFFFFFFll, n)) { parsed.error = "--seed needs a whole number 0..4294967295, not '" + std::string(v) + "'"; break; }
            // Storing any number, 0 included, fills the optional, so a chosen seed of 0 stays
            // distinct from no seed at all.
            o.seed = static_cast<std::uint32_t>(n);
        } else if (arg == "--data-dir") {
            if (!value(v)) break;
            if (v.empty()) { parsed.error = "--data-dir needs a folder"; break; }
            o.dataDir = v;
        } else if (arg == "--set") {
            if (!value(v)) break;
            // Splits at the first '=', so "a=b=c" stores "b=c" under "a", and "a=" stores an empty
            // value. An empty key is refused.
            size_t eq = v.find('=');
            if (eq == std::string_view::npos || eq == 0) { parsed.error = "--set needs KEY=VALUE, not '" + std::string(v) + "'"; break; }
            // The key alone decides the list: one that ServiceSettings knows goes to the service
            // values for this run, any other becomes a stored preference.
            std::string key(v.substr(0, eq));
            (ServiceSettings::IsSettingKey(key) ? o.setServices : o.setPrefs).emplace_back(key, std::string(v.substr(eq + 1)));
        } else if (arg == "--config-url") {
            if (!value(v)) break;
            while (!v.empty() && v.back() == '/') v.remove_suffix(1);
            if (const std::string refused = engine::CheckUrlForFetch(v, true); !refused.empty()) {
                parsed.error = "--config-url: " + refused + ": '" + std::string(v) + "'";
                break;
            }
            // Joins the same list as --set, under a fixed key.
            o.setServices.emplace_back("adManager.configServer", std::string(v));
        } else if (arg == "--press") {
            if (!value(v)) break;
            if (v.empty()) { parsed.error = "--press needs a button name"; break; }
            // Duplicates are kept on purpose: LevelRun removes one entry for each press, so a name
            // given twice is pressed twice.
            o.presses.emplace_back(v);
        } else if (arg == "--window-size") {
            if (!value(v)) break;
            size_t x = v.find('x');
            long long w = 0, h = 0;
            // For "1280x720" the x is at 4, giving "1280" and "720". The npos test must come
            // first, since the substr calls rely on a real position. "1280x" and "1280x720x2" fail
            // in ParseInt on the second part.
            if (x == std::string_view::npos || !ParseInt(v.substr(0, x), 64, 16384, w) || !ParseInt(v.substr(x + 1), 64, 16384, h)) {
                parsed.error = "--window-size needs WxH with each side 64..16384, not '" + std::string(v) + "'";
                break;
            }
            // Stored only after both sides passed, so a bad height never leaves a new width
            // behind.
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        } else if (arg == "--screenshot" || arg == "--script") {
            if (!value(v)) break;
            if (v.empty()) { parsed.error = std::string(arg) + " needs a file"; break; }
            (arg == "--screenshot" ? o.screenshot : o.script) = v;
        } else if (arg == "--scene-test") {
            o.sceneTest = true;
        } else if (arg == "--ads-check") {
            o.adsCheck = true;
        } else if (arg == "--gallery") {
            o.gallery = true;
        } else if (arg == "--ui-gallery") {
            // Shares the filter with --gallery-only, so the later of the two on the command line
            // decides which shots are taken.
            o.gallery = true;
            o.galleryFilter = "ui_|page_";  // the interface's pictures and the game's pages
        } else if (arg == "--gallery-quick") {
            // Leaves the filter alone, so it combines with --ui-gallery or --gallery-only in
            // either order.
            o.gallery = true;
            o.galleryQuick = true;
        } else if (arg == "--gallery-only") {
            if (!value(v)) break;
            o.gallery = true;
            o.galleryFilter = v;
        } else if (arg == "--level") {
            if (!value(v)) break;
            // Starts at 1 because 0 in the options means that no level was asked for.
            if (!ParseInt(v, 1, 20, n)) { parsed.error = "--level needs a level 1..20, not '" + std::string(v) + "'"; break; }
            o.level = static_cast<int>(n);
        } else if (arg == "--begin") {
            o.begin = true;
        } else if (arg == "--until-result") {
            o.untilResult = true;
        } else if (arg == "--until-menu") {
            o.untilMenu = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--until-level") {
            if (!value(v)) break;
            if (!ParseInt(v, 2, 21, n)) { parsed.error = "--until-level needs a level 2..20, or 21 for the end of the game, not '" + std::string(v) + "'"; break; }
            o.untilLevel = static_cast<int>(n);
        } else if (arg == "--soak") {
            if (!value(v)) break;
            if (v.empty()) { parsed.error = "--soak needs a file"; break; }
            o.soak = v;
            o.autoplay = true;
        } else if (arg == "--seconds") {
            if (!value(v)) break;
            char* end = nullptr;
            // strtod needs a terminated string, which a string_view does not promise, hence the
            // copy.
            const std::string text(v);
            const double s = std::strtod(text.c_str(), &end);
            // Written as !(s > 0.0) rather than s <= 0.0 so that "nan", which strtod accepts, is
            // refused too; the upper limit stops "inf". For "5s" end points at the s, so the text
            // is refused.
            if (text.empty() || *end != '\0' || !(s > 0.0) || s > 1e7) { parsed.error = "--seconds needs a positive number, not '" + text + "'"; break; }
            o.seconds = s;
        } else if (arg == "--get") {
            if (!value(v)) break;
            o.getPrefs.emplace_back(v);
        } else {
            parsed.error = "unknown option '" + std::string(arg) + "'";
            break;
        }
    }
    // The gallery treats --screenshot as a folder and needs no --frames, so it has its own checks
    // and returns before the ones for a single picture. "--gallery --screenshot shots" passes
    // here, while "--screenshot shots" alone is refused below.
    if (parsed.error.empty() && o.gallery) {
        if (o.headless) parsed.error = "--gallery needs a window; it cannot be used with --headless";
        else if (o.screenshot.empty()) parsed.error = "--gallery needs --screenshot DIR, the folder for its pictures";
        return parsed;
    }
    // Must run before the next line, which gives a soak a level of its own. Each check also tests
    // that error is empty, so the first message found is the one reported.
    if (parsed.error.empty() && o.adsCheck && (o.level > 0 || !o.soak.empty() || o.autoplay))
        parsed.error = "--ads-check starts on the ad test page; it cannot be used with --level, --soak or --autoplay";
    if (parsed.error.empty() && !o.soak.empty() && o.level == 0) o.level = 1;  // the soak plays levels, from level 1
    if (parsed.error.empty() && !o.screenshot.empty()) {
        // frames is -1 when not given, so the test for less than 1 covers both that and "--frames
        // 0". With --screenshot-every the numbered pictures need no last frame, and --frames may
        // be left out.
        if (o.headless) parsed.error = "--screenshot needs a window; it cannot be used with --headless";
        else if (o.frames < 1 && o.screenshotEvery == 0)
            parsed.error = "--screenshot needs --frames N (N >= 1): the picture is the last frame";
    }
    if (parsed.error.empty() && o.screenshotEvery > 0 && o.screenshot.empty())
        parsed.error = "--screenshot-every needs --screenshot FILE, whose name the numbered pictures take";
    return parsed;
}
