// Toasts: the platform's toast call shows a message at the bottom of the screen that fades in,
// stays and fades out on real time; later messages wait their turn.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "engine/ui/toast.h"
#include "engine/ui/ui_system.h"
#include "support/ui_window.h"

using namespace engine;

namespace {

using ToastTest = testing_support::UiWindowTest;

TEST_F(ToastTest, AToastFadesInStaysAndFadesOutOnRealTime) {
    Application::ShowToast("Congratulations! New Gun Unlocked.");
    ToastView* toast = host.toasts();
    ASSERT_NE(toast, nullptr);
    EXPECT_TRUE(toast->showing());
    Time::timeScale = 0.0f;  // a paused game still shows it
    Frames(6);               // 0.1 s of the 0.2 s fade-in
    EXPECT_NEAR(toast->alpha(), 0.5f, 0.02f);
    Frames(60);
    EXPECT_FLOAT_EQ(toast->alpha(), 1.0f);
    Time::timeScale = 1.0f;

    // It sits at the bottom centre, above everything, with the text drawn.
    auto* panel = toast->transform()->children().front()->gameObject()->GetComponent<RectTransform>();
    glm::vec2 c[4];
    panel->CanvasCorners(c);
    EXPECT_NEAR((c[0].x + c[1].x) * 0.5f, 960.0f, 0.5f);
    EXPECT_NEAR(c[0].y, ToastView::kBottomMargin, 0.5f);
    EXPECT_GT(c[1].x - c[0].x, 400.0f);
    EXPECT_EQ(UiSystem::Get().canvases().back(), panel->GetComponentInParent<Canvas>());
    EXPECT_TRUE(UiSystem::Get().RaycastAll(Pixel(panel->rect().center())).empty());  // never takes pointers

    // 0.2 + 2 + 0.5 s in all; halfway through the fade-out it is at half.
    Frames(81);  // to 2.45 s
    EXPECT_NEAR(toast->alpha(), 0.5f, 0.04f);
    Frames(20);
    EXPECT_FALSE(toast->showing());
    EXPECT_EQ(toast->alpha(), 0.0f);
}

TEST_F(ToastTest, LaterToastsWaitTheirTurnAndOnlyTheNewestWait) {
    Application::ShowToast("first", ToastLength::Long);
    for (int i = 0; i < 6; ++i) Application::ShowToast("waiting " + std::to_string(i));
    ToastView* toast = host.toasts();
    EXPECT_EQ(toast->waiting(), ToastView::kMaxWaiting);
    Frames(255);  // past 0.2 + 3.5 + 0.5 s
    EXPECT_EQ(toast->text(), "waiting 2");
    auto* label = toast->GetComponentInChildren<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "waiting 2");
}

TEST(ToastWithoutHostTest, GoesToTheLog) {
    LogCapture log;
    Application::ShowToast("no window");
    EXPECT_TRUE(log.Contains("toast: no window"));
}

}  // namespace
