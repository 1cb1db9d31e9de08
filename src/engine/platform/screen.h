// The screen the game draws to: size in pixels, dots per inch, and the full-screen flag.
//
// The program's window reports its size and dpi here; headless runs report the size they were
// given (1280x720 unless --window-size says otherwise), so layout and camera maths are the same
// with or without a window. The game writes fullScreen; the window applies it at the next frame.
#pragma once

namespace engine::Screen {

int width();   // pixels of the drawable area
int height();
float dpi();   // dots per inch; 96 when the display does not say

bool fullScreen();
void SetFullScreen(bool on);

// [SECTION] for the program's window
void ReportSize(int width, int height);
void ReportDpi(float dpi);

}  // namespace engine::Screen
