#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

ParsedOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "primeval");
    return ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(Options, WindowScreenshotScriptAndSceneTest) {
    ParsedOptions p = Parse({"--window-size", "2400x1080", "--screenshot", "out.png", "--frames", "60", "--script", "walk.txt",
                             "--scene-test"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.windowWidth, 2400);
    EXPECT_EQ(p.options.windowHeight, 1080);
    EXPECT_EQ(p.options.screenshot, "out.png");
    EXPECT_EQ(p.options.script, "walk.txt");
    EXPECT_TRUE(p.options.sceneTest);
    EXPECT_EQ(Parse({}).options.windowWidth, 1280);
}

TEST(Options, BadValuesAreRefusedWithTheReason) {
    struct Case {
        std::vector<const char*> args;
        const char* error;
    };
    const Case cases[] = {
        {{"--window-size", "1280"}, "--window-size needs WxH with each side 64..16384, not '1280'"},
        {{"--window-size", "10x720"}, "--window-size needs WxH with each side 64..16384, not '10x720'"},
        {{"--window-size", "1280x720x2"}, "--window-size needs WxH with each side 64..16384, not '1280x720x2'"},
        {{"--screenshot", "a.png"}, "--screenshot needs --frames N (N >= 1): the picture is the last frame"},
        {{"--screenshot", "a.png", "--frames", "0"}, "--screenshot needs --frames N (N >= 1): the picture is the last frame"},
        {{"--headless", "--screenshot", "a.png", "--frames", "5"}, "--screenshot needs a window; it cannot be used with --headless"},
        {{"--script"}, "option --script needs a value"},
        {{"--script", ""}, "--script needs a file"},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.args).error, c.error) << c.args[0];
}

}  // namespace
