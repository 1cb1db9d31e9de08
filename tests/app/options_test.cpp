/*
 * Checks how a command line turns into the options of a run, without starting the program. Each
 * test hands its arguments to Parse, which adds the program name and calls ParseOptions, then
 * looks at the error text and the parsed fields. An empty error means the line was accepted, so
 * the tests check it before relying on larger sets of fields. Refused lines are compared with
 * their full message, so a change of wording in the parser has to be made here too.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Takes the list by value, so the program name can go in at index 0, where ParseOptions expects it
// as in main's argv. Callers list the options alone.
ParsedOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "primeval");
    return ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, WindowScreenshotScriptAndSceneTest) {
    ParsedOptions p = Parse({"--window-size", "2400x1080", "--screenshot", "out.png", "--frames", "60", "--script", "walk.txt",
                             "--scene-test", "--fps"});
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.fps);
    EXPECT_FALSE(Parse({}).options.fps);
    EXPECT_EQ(p.options.windowWidth, 2400);
    EXPECT_EQ(p.options.windowHeight, 1080);
    EXPECT_EQ(p.options.screenshot, "out.png");
    EXPECT_EQ(p.options.script, "walk.txt");
    EXPECT_TRUE(p.options.sceneTest);
    EXPECT_EQ(Parse({}).options.windowWidth, 1280);
    // Unlike a single picture, which is the last frame and so needs --frames, a numbered series is
    // accepted without an end.
    ParsedOptions series = Parse({"--screenshot", "cam.png", "--screenshot-every", "10"});
    ASSERT_EQ(series.error, "") << "a series needs no --frames";
    EXPECT_EQ(series.options.screenshotEvery, 10);
}

TEST(Options, LevelRunAndGallery) {
    ParsedOptions p = Parse({"--headless", "--level", "14", "--begin", "--seconds", "90.5", "--until-result"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.level, 14);
    EXPECT_TRUE(p.options.begin);
    EXPECT_FLOAT_EQ(p.options.seconds, 90.5f);
    EXPECT_TRUE(p.options.untilResult);
    EXPECT_FALSE(p.options.autoplay);
    // 1e-300 is far below the smallest float, about 1.4e-45, so it stays above zero only while the
    // value is parsed and kept as a double.
    EXPECT_GT(Parse({"--seconds", "1e-300"}).options.seconds, 0.0);  // a tiny limit is a limit, not "never"
    EXPECT_TRUE(Parse({"--headless", "--level", "5", "--autoplay", "--until-result"}).options.autoplay);
    EXPECT_TRUE(Parse({"--until-menu"}).options.untilMenu);
    // --soak turns the autoplayer on by itself; no --autoplay is given here.
    ParsedOptions soak = Parse({"--headless", "--soak", "soak.txt"});
    EXPECT_EQ(soak.options.soak, "soak.txt");
    EXPECT_TRUE(soak.options.autoplay);
    ParsedOptions g = Parse({"--ui-gallery", "--screenshot", "shots"});
    ASSERT_EQ(g.error, "");
    EXPECT_TRUE(g.options.gallery);
    EXPECT_EQ(g.options.galleryFilter, "ui_|page_");
    // The quick gallery needs no --gallery beside it, and its empty filter differs from the
    // "ui_|page_" that --ui-gallery sets.
    ParsedOptions quick = Parse({"--gallery-quick", "--screenshot", "shots"});
    ASSERT_EQ(quick.error, "");
    EXPECT_TRUE(quick.options.gallery && quick.options.galleryQuick);
    EXPECT_EQ(quick.options.galleryFilter, "");
}

TEST(Options, ASetOfAServiceSettingIsForTheRunAndPressesKeepTheirOrder) {
    // One --set option feeds two lists. The dots in testAds.Admob.fill send it to the service
    // settings, while plain testAds goes to the preferences although it starts with the same word.
    ParsedOptions p = Parse({"--set", "testAds.Admob.fill=false", "--set", "TotalCoinsA=5", "--set", "testAds=1", "--press", "Btn_Claim",
                             "--press", "Btn_Claim"});
    ASSERT_EQ(p.error, "");
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(p.options.setServices, (Pairs{{"testAds.Admob.fill", "false"}}));
    EXPECT_EQ(p.options.setPrefs, (Pairs{{"TotalCoinsA", "5"}, {"testAds", "1"}})) << "a key without a path is a preference";
    // The same button twice stays two presses; the list must not drop duplicates.
    EXPECT_EQ(p.options.presses, (std::vector<std::string>{"Btn_Claim", "Btn_Claim"}));
    EXPECT_EQ(Parse({"--press", ""}).error, "--press needs a button name");
    EXPECT_EQ(Parse({"--config-url", "http://127.0.0.1:8123/"}).options.setServices, (Pairs{{"adManager.configServer", "http://127.0.0.1:8123"}}));
}

TEST(Options, BadValuesAreRefusedWithTheReason) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    // Several rows sit just past a limit or carry trailing text: level 21 of 20, a width of 10
    // under the minimum of 64, "1280x720x2" and "5s". A number must use up its whole argument to
    // be accepted.
    const Case cases[] = {
        {{"--window-size", "1280"}, "--window-size needs WxH with each side 64..16384, not '1280'"},
        {{"--window-size", "10x720"}, "--window-size needs WxH with each side 64..16384, not '10x720'"},
        {{"--window-size", "1280x720x2"}, "--window-size needs WxH with each side 64..16384, not '1280x720x2'"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N (N >= 1): the picture is the last frame"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--screenshot needs --frames N (N >= 1): the picture is the last frame"},
        {{"--headless", "--screenshot", "a.png", "--frames", "5"}, "--screenshot needs a window; it cannot be used with --headless"},
        {{"--screenshot-every", "5"}, "--screenshot-every needs --screenshot FILE, whose name the numbered pictures take"},
        {{"--screenshot", "a.png", "--screenshot-every", "0"}, "--screenshot-every needs a whole number >= 1, not '0'"},
        {{"--script"}, "option --script needs a value"},
        {{"--script", ""}, "--script needs a file"},
        {{"--level", "21"}, "--level needs a level 1..20, not '21'"},
        {{"--level", "x"}, "--level needs a level 1..20, not 'x'"},
        {{"--seconds", "-3"}, "--seconds needs a positive number, not '-3'"},
        {{"--seconds", "5s"}, "--seconds needs a positive number, not '5s'"},
        {{"--gallery"}, "--gallery needs --screenshot DIR, the folder for its pictures"},
        {{"--headless", "--gallery", "--screenshot", "d"}, "--gallery needs a window; it cannot be used with --headless"},
        {{"--config-url", "http://ads.example"}, "--config-url: plain http is only for the loopback host, without a user part: 'http://ads.example'"},
        {{"--config-url", "ftp://ads.example"}, "--config-url: scheme not allowed (https only): 'ftp://ads.example'"},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0];
}

}  // namespace
