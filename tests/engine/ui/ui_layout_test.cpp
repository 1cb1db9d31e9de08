// Canvas scaling, anchors and pivots, pointer routing and the UI ray cast.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_system.h"
#include "support/fixtures.h"

using namespace engine;

namespace {

// Feeds the UI system a screen size and pointer phases directly, with no window or input in
// between, and checks the resulting rects, hits and callbacks. Elements hang from one canvas, and
// those that should take pointers get an Image through ImageOn. Rects and hits depend on a layout
// pass, so each test calls Layout or runs a frame after building its elements and before reading
// or tapping them. Pointer positions are screen pixels with y upwards, equal to canvas units only
// when the screen is 1080 high.
class UiTest : public testing_support::EngineTest {
protected:
    UiTest() {
        canvasObject = GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    // The size is added to the span between the anchors. With equal anchors it is the size itself;
    // with anchors {0, 0} and {1, 1} a size of -20 leaves a 400 wide parent's child at 380. The
    // position is an offset from the anchor.
    RectTransform* Element(const std::string& name, GameObject* parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                           glm::vec2 size, glm::vec2 pos = {0, 0}) {
        GameObject* go = GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        return rt;
    }
    Image* ImageOn(RectTransform* rt) { return rt->gameObject()->AddComponent<Image>(); }
    // Both phases run their callbacks inside the call, so click counts can be read straight after
    // a tap without a frame.
    void Tap(glm::vec2 screen) {
        UiSystem::Get().FeedPointer(0, PointerPhase::Began, screen);
        UiSystem::Get().FeedPointer(0, PointerPhase::Ended, screen);
    }

    GameObject* canvasObject;
    Canvas* canvas;
};

TEST_F(UiTest, CanvasKeepsItsHeightAndWidensWithTheScreen) {
    // The expected width is 1080 times the aspect: 1024 x 768 gives 1080 x 4 / 3 = 1440.
    struct Case { glm::vec2 screen; float width; } cases[] = {
        {{1280, 720}, 1920}, {{2400, 1080}, 2400}, {{1024, 768}, 1440}, {{3840, 2160}, 1920}};
    for (const Case& c : cases) {
        UiSystem::Get().SetScreen(c.screen);
        RectTransform* corner = Element("corner", canvasObject, {1, 1}, {1, 1}, {200, 100}, {-20, -20});
        UiSystem::Get().Layout();
        EXPECT_FLOAT_EQ(canvas->size().y, 1080.0f);
        EXPECT_NEAR(canvas->size().x, c.width, 0.01f);
        // Anchored to the upper-right corner, 20 units in, whatever the aspect.
        EXPECT_NEAR(corner->rect().max().x, c.width - 20 + 100, 0.01f);  // centre pivot: half the width beyond
        EXPECT_NEAR(corner->rect().center().x, c.width - 20, 0.01f);
        EXPECT_NEAR(corner->rect().center().y, 1060, 0.01f);
        // Removes this case's corner and runs a frame, so that corners don't pile up on the canvas
        // from case to case.
        Destroy(corner->gameObject());
        Frames(1);
    }
}

TEST_F(UiTest, StretchedChildFollowsParentAndScaleActsAboutThePivot) {
    UiSystem::Get().SetScreen({1920, 1080});
    RectTransform* panel = Element("panel", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    RectTransform* fill = Element("fill", panel->gameObject(), {0, 0}, {1, 1}, {-20, -20});
    UiSystem::Get().Layout();
    EXPECT_FLOAT_EQ(fill->rect().width, 380);
    glm::vec2 c[4];
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    // The scale was set after the last layout, so the corners need a new pass to show it.
    UiSystem::Get().Layout();
    fill->CanvasCorners(c);
    EXPECT_NEAR(c[0].x, 960 - 95, 0.01f);  // (380 / 2) x 0.5 left of the centre
    // Corner 0 is the lower left and corner 2 the upper right. The fill is 380 x 180 and half of
    // that at scale 0.5, so its top is 45 above the centre.
    EXPECT_NEAR(c[2].y, 540 + 45, 0.01f);
}

TEST_F(UiTest, TopmostTakerGetsTheClickAndDisabledButtonsStillBlock) {
    UiSystem::Get().SetScreen({1920, 1080});
    int backClicks = 0, frontClicks = 0;
    RectTransform* back = Element("Btn_Back", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
    ImageOn(back);
    back->gameObject()->AddComponent<Button>()->onClick.push_back([&] { ++backClicks; });
    // Created after the back button under the same parent, so it lies on top where they overlap.
    RectTransform* front = Element("Btn_Front", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    ImageOn(front);
    auto* frontButton = front->gameObject()->AddComponent<Button>();
    frontButton->onClick.push_back([&] { ++frontClicks; });
    Frames(1);

    Tap({960, 540});
    // 150 right of the centre is outside the front button, which reaches 50, and inside the back
    // one, which reaches 200.
    Tap({960 + 150, 540});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);

    frontButton->interactable = false;
    Tap({960, 540});
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 1);  // the disabled button still covers the one below

    // A press that leaves the button before release is no click.
    frontButton->interactable = true;
    UiSystem::Get().FeedPointer(3, PointerPhase::Began, {960, 540});
    UiSystem::Get().FeedPointer(3, PointerPhase::Moved, {100, 100});
    UiSystem::Get().FeedPointer(3, PointerPhase::Ended, {100, 100});
    EXPECT_EQ(frontClicks, 1);
}

TEST_F(UiTest, RaycastListsEveryTakerTopmostFirstAndSkipsTheRest) {
    UiSystem::Get().SetScreen({1280, 720});
    RectTransform* joystick = Element("Joystick", canvasObject, {0, 0}, {0, 0}, {300, 300}, {250, 250});
    ImageOn(joystick);
    RectTransform* handle = Element("Handle", joystick->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {120, 120});
    ImageOn(handle);
    // The label is the last child and covers the handle, so it would head the list if
    // raycastTarget didn't take it out.
    RectTransform* label = Element("Label", joystick->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    ImageOn(label)->raycastTarget = false;
    Frames(1);
    // The joystick's centre in pixels: 250 x 720 / 1080 is about 166.7.
    glm::vec2 centre = glm::vec2(250, 250) * (720.0f / 1080.0f);
    std::vector<GameObject*> hits = UiSystem::Get().RaycastAll(centre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->name, "Handle");
    EXPECT_EQ(hits[1]->name, "Joystick");
    EXPECT_TRUE(UiSystem::Get().RaycastAll({1200, 700}).empty());
    // A group on the canvas object covers everything below it, so the same point that gave two
    // hits now gives none.
    canvasObject->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_TRUE(UiSystem::Get().RaycastAll(centre).empty());
}

TEST_F(UiTest, SliderTakesItsValueFromThePointerAndReportsPressAndRelease) {
    UiSystem::Get().SetScreen({1920, 1080});
    RectTransform* track = Element("Slider", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 50});
    ImageOn(track);
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->minValue = 1;
    slider->maxValue = 10;
    std::vector<std::string> events;
    slider->onPress.push_back([&] { events.push_back("press"); });
    slider->onRelease.push_back([&] { events.push_back("release"); });
    // The cast cuts off the fraction: the middle of 1 to 10 is 5.5 and is logged as "value 5".
    slider->onValueChanged.push_back([&](float v) { events.push_back("value " + std::to_string(static_cast<int>(v))); });
    Frames(1);
    UiSystem::Get().FeedPointer(0, PointerPhase::Began, {960, 540});
    // The track ends at x 1460, so the value stops at the maximum.
    UiSystem::Get().FeedPointer(0, PointerPhase::Moved, {1460 + 300, 540});  // beyond the right end
    UiSystem::Get().FeedPointer(0, PointerPhase::Ended, {1460 + 300, 540});
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    // The order matters: the press comes before the first value, and releasing where the pointer
    // already was adds no further value.
    EXPECT_EQ(events, (std::vector<std::string>{"press", "value 5", "value 10", "release"}));
}

}  // namespace
