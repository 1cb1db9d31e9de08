// The program run end to end on the test scene: scripted input, headless and windowed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "run_program.h"
#include "scenes/gallery/gallery.h"

namespace {
namespace fs = std::filesystem;

constexpr const char* kScript =
    "# walk right and forward, shoot twice, drag the view, lose and regain focus\n"
    "0.10 key down D\n"
    "0.60 key down W\n"
    "0.90 key up D\n"
    "1.00 mouse down 0 640 360\n"
    "1.05 mouse move 700 360\n"
    "1.10 mouse move 760 360\n"
    "1.20 mouse up 0 760 360\n"
    "1.30 key up W\n"
    "1.40 key down LeftControl\n"
    "1.45 key up LeftControl\n"
    "1.50 touch down 11 300 300\n"
    "1.55 touch move 11 250 300\n"
    "1.60 touch up 11 250 300\n"
    "1.70 focus lost\n"
    "1.80 focus gained\n"
    "2.00 quit\n";

class SceneRunTest : public ::testing::Test {
protected:
    SceneRunTest() {
        dir_ = fs::temp_directory_path() / ("primeval-scene-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "input.txt") << kScript;
    }
    ~SceneRunTest() override { fs::remove_all(dir_); }

    ProgramResult Run(std::vector<std::string> extra, const std::string& dataName) {
        std::vector<std::string> argv = {PRIMEVAL_BINARY, "--scene-test", "--seed", "77", "--script", (dir_ / "input.txt").string(),
                                         "--data-dir", (dir_ / dataName).string(), "--get", "SceneTest.State"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        return RunProgram(argv);
    }

    fs::path dir_;
};

TEST_F(SceneRunTest, ScriptedInputDrivesTheHeadlessGame) {
    ProgramResult r = Run({"--headless"}, "a");
    ASSERT_EQ(r.exitCode, 0) << r.out;
    // Quit at 2.0 s: 120 frames; two shots (mouse and LeftControl), two touches (the mouse
    // emulates one), one pause; the marker went right 0.8 s and forward 0.7 s at up to 4 units/s.
    EXPECT_NE(r.out.find("shots=2 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("touches=2 pauses=1 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("frames=120"), std::string::npos) << r.out;
    EXPECT_EQ(Run({"--headless"}, "b").out, r.out);
}

TEST_F(SceneRunTest, SameSeedAndScriptGiveTheSameStateWindowed) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    ProgramResult headless = Run({"--headless"}, "h");
    ProgramResult windowed = Run({}, "w");
    if (windowed.exitCode == 1) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    ASSERT_EQ(windowed.exitCode, 0);
    EXPECT_EQ(windowed.out, headless.out);
}

// The picture is not blank: many colours, none covering most of it. The file is the one CI's
// smoke run made (PRIMEVAL_SCREENSHOT), else one made here when a display is at hand.
TEST_F(SceneRunTest, TestSceneScreenshotShowsAPicture) {
    std::string file;
    if (const char* given = std::getenv("PRIMEVAL_SCREENSHOT")) {
        file = given;
    } else {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        file = (dir_ / "shot.png").string();
        ProgramResult r = RunProgram({PRIMEVAL_BINARY, "--scene-test", "--frames", "30", "--screenshot", file, "--data-dir",
                                      (dir_ / "s").string()});
        if (r.exitCode == 1 && !fs::exists(file)) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
        ASSERT_EQ(r.exitCode, 0);
    }
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << "cannot read " << file;
    std::map<unsigned, int> counts;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = px + i * 4;
        counts[(p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3)]++;
    }
    stbi_image_free(px);
    int most = 0;
    for (const auto& [colour, count] : counts) most = std::max(most, count);
    EXPECT_GE(counts.size(), 200u) << file << " has too few colours";
    EXPECT_LT(most, w * h / 3) << file << " is mostly one colour";
}

// The first start switches to full screen after a second. On a display whose server does not
// carry that out (an X server with no window manager) the frames must still fill the window,
// not a desktop-sized picture of which the window shows a corner.
TEST_F(SceneRunTest, TheFirstStartsFullScreenSwitchLeavesNoPartOfTheWindowUndrawn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    std::ofstream(dir_ / "wait.txt") << "1.60 key up W\n";  // a script: every frame is 1/60 s
    const std::string file = (dir_ / "menu.png").string();
    ProgramResult r = RunProgram({PRIMEVAL_BINARY, "--script", (dir_ / "wait.txt").string(), "--frames", "100", "--window-size", "640x360",
                                  "--screenshot", file, "--data-dir", (dir_ / "first").string(), "--get", "EnableFullScreen"});
    if (r.exitCode == 1 && !fs::exists(file)) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    ASSERT_EQ(r.exitCode, 0) << r.out;
    EXPECT_NE(r.out.find("EnableFullScreen=1"), std::string::npos) << r.out;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << "cannot read " << file;
    int black = 0;
    for (int i = 0; i < w * h; ++i) black += px[i * 4] < 4 && px[i * 4 + 1] < 4 && px[i * 4 + 2] < 4;
    stbi_image_free(px);
    EXPECT_LT(black, w * h / 50) << file << " (" << w << "x" << h << ") is partly undrawn";
}

// The gallery shots that change parts of the dinosaur they placed (its skin's material, its
// organs) find those parts whatever the game registered its templates with.
TEST_F(SceneRunTest, GalleryShotsShowingADinosaursPartsRunAndSaveTheirPictures) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    for (const char* filter : {"dino_xray_TRex", "dino_weakpoints_Raptor"}) {
        const fs::path out = dir_ / filter;
        ProgramResult r = RunProgram({PRIMEVAL_BINARY, "--gallery-only", filter, "--window-size", "320x180", "--screenshot",
                                      out.string(), "--data-dir", (dir_ / "data").string()});
        if (r.exitCode == 1 && !fs::exists(out)) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
        EXPECT_EQ(r.exitCode, 0) << filter << "\n" << r.out;
        EXPECT_TRUE(fs::exists(out / (std::string(filter) + ".png"))) << filter;
    }
}

// Every gallery shot builds, draws and is saved: the whole gallery, at one small frame a shot.
TEST_F(SceneRunTest, TheWholeGalleryRunsAndSavesEveryPicture) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const fs::path out = dir_ / "gallery";
    ProgramResult r = RunProgram({PRIMEVAL_BINARY, "--gallery-quick", "--window-size", "320x180", "--screenshot", out.string(),
                                  "--data-dir", (dir_ / "data").string()});
    if (r.exitCode == 1 && !fs::exists(out)) GTEST_SKIP() << "no OpenGL 3.3 window on this display";
    EXPECT_EQ(r.exitCode, 0) << r.out;
    std::set<std::string> saved;
    for (const fs::directory_entry& e : fs::directory_iterator(out)) saved.insert(e.path().stem().string());
    std::set<std::string> missing;
    for (const GalleryShot& shot : GalleryShots("")) {
        if (!saved.count(shot.name)) missing.insert(shot.name);
    }
    EXPECT_TRUE(missing.empty()) << "no picture of " << ::testing::PrintToString(missing);
}

}  // namespace
