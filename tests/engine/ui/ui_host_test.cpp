// The UI in the window: device events in screen pixels reach the right control through Input,
// the UI host and the UI system, and the UI reaches the render overlay with its textures.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/detail/font.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "support/ui_window.h"

using namespace engine;
using Type = InputEvent::Type;

namespace {

// Runs whole frames on made-up device events and checks both ends of the path: the clicks and
// values that reach the controls, and the overlay commands and textures of the last rendered
// frame. Tests place elements in canvas units and use Pixel to turn those into screen pixels for
// the events. Pointer tests run an empty frame first, so the rects are laid out before a press is
// aimed at them. Press and release go in separate frames, and the buttons add their names to one
// shared string, which shows which were clicked, in what order and how often.
class UiHostTest : public testing_support::UiWindowTest {
protected:
    // The anchor is a fraction of the canvas and fixes the button's centre: {0.25, 0.5} is (480,
    // 540) on 1920 x 1080 units. The click handler writes to this fixture's string, so the buttons
    // must not click after the fixture is gone.
    Button* MakeButton(const char* name, glm::vec2 anchor) {
        RectTransform* rt = Element(name, anchor, {300, 200});
        rt->gameObject()->AddComponent<Image>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->RouteClicksTo([this](const std::string& n) { clicks += n + ";"; });
        return b;
    }
    std::string clicks;
};

TEST_F(UiHostTest, AClickInScreenPixelsReachesTheButtonUnderIt) {
    MakeButton("Btn_Left", {0.25f, 0.5f});
    Button* disabled = MakeButton("Btn_Off", {0.5f, 0.5f});
    disabled->interactable = false;
    MakeButton("Btn_Right", {0.75f, 0.5f});
    // A picture over the right button that lets pointers through.
    Element("Glow", {0.75f, 0.5f}, {400, 400})->gameObject()->AddComponent<Image>()->raycastTarget = false;
    Frame();  // first layout

    // The canvas is 1920 x 1080 units on 1280 x 720 pixels: the right button's centre is
    // (1440, 540) units, (960, 360) pixels.
    struct Case {
        const char* how;
        bool mouseAsTouch;
        Type down, up;
    } cases[] = {{"mouse as a touch", true, Type::MouseDown, Type::MouseUp},
                 {"mouse as the mouse", false, Type::MouseDown, Type::MouseUp},
                 {"a finger", true, Type::TouchDown, Type::TouchUp}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Input::SetSimulateTouchesWithMouse(c.mouseAsTouch);
        // The same buttons serve all three cases, so clicks left from the last one would spoil the
        // comparison.
        clicks.clear();
        glm::vec2 right = Pixel({1440, 540});
        EXPECT_EQ(right, glm::vec2(960, 360));
        Frame({Event(Type::MouseMove, right), Event(c.down, right, 7)});
        Frame({Event(c.up, right, 7)});
        Frame();
        // Comparing the whole string also catches a double click, as would happen if one mouse
        // press arrived both as the mouse and as a simulated touch.
        EXPECT_EQ(clicks, "Btn_Right;");
        // The disabled one takes the press and clicks nothing; nothing under the empty corner.
        clicks.clear();
        // The first point is the centre of the disabled button; the second, near the corner, lies
        // outside all three buttons.
        for (glm::vec2 p : {Pixel({960, 540}), glm::vec2(5, 5)}) {
            Frame({Event(Type::MouseMove, p), Event(c.down, p, 7)});
            Frame({Event(c.up, p, 7)});
        }
        Frame();
        EXPECT_EQ(clicks, "");
    }
}

TEST_F(UiHostTest, WhileTheUiAloneTakesInputTheGameReadsNothingAndTheUiStillClicks) {
    MakeButton("Btn_Close", {0.5f, 0.5f});
    Frame();
    Input::SetSimulateTouchesWithMouse(true);
    Input::SetUiOnly(true);
    const glm::vec2 at = Pixel({960, 540});
    InputEvent w = Event(Type::KeyDown, {0, 0});
    w.key = KeyCode::W;
    // One frame carries a mouse press, which simulation would also report as a touch, and a held
    // key, so each kind of game read below has something to hide.
    Frame({Event(Type::MouseMove, at), Event(Type::MouseDown, at, 7), w});
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    // The press reached the button although the game saw none, so this release completes the
    // click.
    Frame({Event(Type::MouseUp, at, 7)});
    Frame();
    EXPECT_EQ(clicks, "Btn_Close;");
    Input::SetUiOnly(false);
    // W was never released, so it reads as held again at once, with no new event or frame.
    EXPECT_TRUE(Input::GetKey(KeyCode::W)) << "the device state was kept";
}

TEST_F(UiHostTest, PressingOneButtonAndReleasingOnAnotherClicksNeither) {
    MakeButton("Btn_Left", {0.25f, 0.5f});
    MakeButton("Btn_Right", {0.75f, 0.5f});
    Frame();
    Frame({Event(Type::TouchDown, Pixel({480, 540}))});
    // The finger is over the right button when it lifts, so a click decided only by what lies
    // under the release would show up here.
    Frame({Event(Type::TouchMove, Pixel({1440, 540}))});
    Frame({Event(Type::TouchUp, Pixel({1440, 540}))});
    Frame();
    EXPECT_EQ(clicks, "");
}

TEST_F(UiHostTest, AFingerDragsASliderAlongItsTrack) {
    RectTransform* track = Element("Slider", {0.5f, 0.5f}, {1000, 60});
    track->gameObject()->AddComponent<Image>();
    auto* slider = track->gameObject()->AddComponent<Slider>();
    int presses = 0, releases = 0;
    slider->onPress.push_back([&] { ++presses; });
    slider->onRelease.push_back([&] { ++releases; });
    Frame();
    // The track spans x 460..1460 units.
    Frame({Event(Type::TouchDown, Pixel({560, 540}))});
    // 560 is 100 units into a track of 1000, hence 0.1.
    EXPECT_NEAR(slider->value(), 0.1f, 1e-3f);
    // Y 600 is 60 units above the centre line and the track reaches only 30; x 1210 is 750 units
    // along, hence 0.75.
    Frame({Event(Type::TouchMove, Pixel({1210, 600}))});  // off the track vertically still drags
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3f);
    // 440 units past the right end, where the value stops at 1.
    Frame({Event(Type::TouchMove, Pixel({1900, 540}))});
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Frame({Event(Type::TouchUp, Pixel({1900, 540}))});
    Frame();
    // The moves add no further presses, and the release is reported although the finger lifts
    // outside the track.
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
}

TEST_F(UiHostTest, TheScreenSizeReachesTheCanvasEachFrame) {
    Frame();
    EXPECT_EQ(canvas->size(), glm::vec2(1920, 1080));
    Screen::ReportSize(2400, 1080);
    Frame();
    // The canvas stays 1080 units high and takes its width from the aspect, so at 1080 pixels high
    // units and pixels match.
    EXPECT_EQ(canvas->size(), glm::vec2(2400, 1080));
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
}

TEST_F(UiHostTest, TheUiIsDrawnOnTheOverlayWithItsTextures) {
    std::vector<std::uint8_t> red(4 * 4 * 4, 255);
    // Clears the second and third byte of each four-byte pixel, leaving 255, 0, 0, 255.
    for (size_t i = 1; i < red.size(); i += 4) red[i] = red[i + 1] = 0;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Textures::Create(4, 4, red);
    sprite->pixelSize = {4, 4};
    RectTransform* pictureRect = Element("Picture", {0.5f, 0.5f}, {200, 200});
    pictureRect->gameObject()->AddComponent<Image>()->sprite = sprite;
    RectTransform* label = Element("Label", {0.5f, 0.2f}, {800, 100});
    label->gameObject()->AddComponent<Text>()->text = "Hunt";
    Frame();

    const OverlayDrawList& overlay = render.lastFrame().overlay;
    // The picture and the label use different textures, so they can't share a command; the picture
    // was created first and is drawn first.
    ASSERT_EQ(overlay.commands().size(), 2u);
    EXPECT_EQ(overlay.commands()[0].texture, sprite->texture);
    EXPECT_EQ(overlay.commands()[1].texture, host.fontTexture());
    EXPECT_EQ(overlay.commands()[1].indexCount, 4u * 6u);  // one quad a letter
    // The picture's quad is 200 units on the canvas, 133.3 pixels on the screen.
    glm::vec2 lo(1e9f), hi(-1e9f);
    // A command is a range of the shared index list, so its vertices are found through firstIndex.
    for (std::uint32_t i = 0; i < overlay.commands()[0].indexCount; ++i) {
        glm::vec2 p = overlay.vertices()[overlay.indices()[overlay.commands()[0].firstIndex + i]].position;
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    EXPECT_NEAR(hi.x - lo.x, 133.33f, 0.01f);
    EXPECT_NEAR((lo.x + hi.x) * 0.5f, 640.0f, 0.01f);

    // The atlas texture holds the glyphs' coverage, drawn as alpha over white.
    const Textures::Data* atlas = Textures::Find(host.fontTexture());
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->width, FontAtlas::kWidth);
    EXPECT_EQ(atlas->height, FontAtlas::Shared().height());
    EXPECT_EQ(atlas->options.format, TextureFormat::Alpha8);
    EXPECT_GT(std::count_if(atlas->pixels.begin(), atlas->pixels.end(), [](std::uint8_t a) { return a > 0; }), 100);
    // New glyphs update the texture; a frame with nothing new leaves it.
    unsigned version = atlas->version;
    Frame();
    EXPECT_EQ(Textures::Find(host.fontTexture())->version, version);
    // The second word brings letters that the first text didn't have, so the atlas has glyphs to
    // add.
    label->GetComponent<Text>()->text = "Hunt Zebra";
    Frame();
    EXPECT_GT(Textures::Find(host.fontTexture())->version, version);
}

TEST_F(UiHostTest, AClipRectBecomesAScissorOfThePixelsItCovers) {
    RectTransform* view = Element("View", {0.5f, 0.5f}, {301, 151});
    view->gameObject()->AddComponent<RectMask2D>();
    // Larger than the view on every side, so the clip rect alone decides the scissor.
    Element("Inside", {0.5f, 0.5f}, {600, 600}, view->gameObject())->gameObject()->AddComponent<Image>();
    Frame();
    const OverlayDrawList& overlay = render.lastFrame().overlay;
    // The view has a mask but no image, so only its child draws.
    ASSERT_EQ(overlay.commands().size(), 1u);
    ASSERT_TRUE(overlay.commands()[0].scissor.has_value());
    // 301 x 151 units around (960, 540) are x 539.67..740.33, y 309.67..410.33 pixels: the
    // pixels whose centres lie inside.
    EXPECT_EQ(*overlay.commands()[0].scissor, (ScissorRect{540, 310, 200, 100}));
}

}  // namespace
