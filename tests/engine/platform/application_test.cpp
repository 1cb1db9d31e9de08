/*
 * Checks the process-wide state of the platform layer: reachability, toasts, the quit request,
 * graphics memory and screen figures. It is static and outlives a test, so the tests set what they
 * depend on first and put neutral values back at the end; otherwise a later test would inherit
 * them.
 */
#include "engine/platform/application.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "engine/platform/system_info.h"

namespace {
using engine::NetworkReachability;

TEST(Application, ReachabilityCanBeOverriddenForTests) {
    engine::Application::SetReachabilityOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(engine::Application::internetReachability(), NetworkReachability::NotReachable);
    engine::Application::SetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(engine::Application::internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
    // An empty optional lifts the override, so the next call asks the real check.
    engine::Application::SetReachabilityOverride(std::nullopt);
    // The real check answers one way or the other without failing.
    NetworkReachability real = engine::Application::internetReachability();
    EXPECT_TRUE(real == NetworkReachability::NotReachable || real == NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST(Application, ToastsGoToTheHandlerOrTheLog) {
    engine::LogCapture log;
    engine::Application::ShowToast("Video not available");
    EXPECT_TRUE(log.Contains("toast: Video not available"));
    std::string shown;
    // The handler holds a reference to the local string, so it has to be removed before this test
    // returns.
    engine::Application::SetToastHandler([&](std::string_view text, engine::ToastLength) { shown = text; });
    engine::Application::ShowToast("Coins added");
    EXPECT_EQ(shown, "Coins added");
    engine::Application::SetToastHandler(nullptr);
}

TEST(Application, QuitIsARequestTheLoopReads) {
    // The flag is static and could still be set from earlier, so it is cleared before the first
    // check.
    engine::Application::ClearQuitRequest();
    EXPECT_FALSE(engine::Application::quitRequested());
    engine::Application::Quit();
    EXPECT_TRUE(engine::Application::quitRequested());
    engine::Application::ClearQuitRequest();
}

TEST(SystemInfo, GraphicsMemoryComesFromTheDriverElseTheSetting) {
    engine::SystemInfo::ReportDriverGraphicsMemory(std::nullopt);
    engine::SystemInfo::SetGraphicsMemoryFallback(512);
    EXPECT_EQ(engine::SystemInfo::graphicsMemorySize(), 512);
    engine::SystemInfo::ReportDriverGraphicsMemory(2048);
    EXPECT_EQ(engine::SystemInfo::graphicsMemorySize(), 2048);
    // The override beats the driver's figure, which beats the fallback: 512 with only the
    // fallback, 2048 once the driver reports, 1025 once overridden.
    engine::SystemInfo::SetGraphicsMemoryOverride(1025);
    EXPECT_EQ(engine::SystemInfo::graphicsMemorySize(), 1025);
    engine::SystemInfo::SetGraphicsMemoryOverride(std::nullopt);
    engine::SystemInfo::ReportDriverGraphicsMemory(std::nullopt);
    engine::SystemInfo::SetGraphicsMemoryFallback(1024);
}

TEST(Screen, ReportsSizeAndDpiWithSafeFloors) {
    // Sizes below 1 are raised to 1, here from 0 and -5, so code that divides by the width or
    // height does not meet a zero.
    engine::Screen::ReportSize(0, -5);
    EXPECT_EQ(engine::Screen::width(), 1);
    EXPECT_EQ(engine::Screen::height(), 1);
    // A DPI of 0 counts as unknown and reads as 96.
    engine::Screen::ReportDpi(0.0f);
    EXPECT_FLOAT_EQ(engine::Screen::dpi(), 96.0f);
    engine::Screen::ReportSize(1280, 720);
}

}  // namespace
