/*
 * Holds the screen's size, dpi and full-screen flag as process-wide values, without locking.
 */
#include "engine/platform/screen.h"

#include <algorithm>

namespace engine::Screen {
namespace {
int g_width = 1280;
int g_height = 720;
float g_dpi = 96.0f;
bool g_fullScreen = false;
}  // namespace

int width() { return g_width; }
int height() { return g_height; }
float dpi() { return g_dpi; }
bool fullScreen() { return g_fullScreen; }
void SetFullScreen(bool on) { g_fullScreen = on; }

void ReportSize(int w, int h) {
    // At least 1, so an aspect ratio worked out from a minimised window does not divide by zero.
    g_width = std::max(w, 1);
    g_height = std::max(h, 1);
}

void ReportDpi(float d) { g_dpi = d > 0.0f ? d : 96.0f; }

}  // namespace engine::Screen
