// The pieces of the screen drawing of the frame: the screen-mode trial, the window
// that fits the frame, and the members drawn on a screen.
#pragma once
#include "screen/graphics.h"
#include "model.h"

namespace korvel {

// Try the screen modes 12, 11, 8, 2 and 3 in turn on `screen`; the first one the
// adapter accepts is kept, 0 (text mode) when it accepts none.
int find_screen_mode(telai::GraphicsScreen& screen);

// The window, in metres, that holds the frame: proportions 5 : 3 (the aspect
// constants 0.125 and 0.075), centred on the frame, filled in one direction.
struct FrameWindow {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool drawable = false;   // false when all nodes coincide
};
FrameWindow frame_window(const Frame& frame);

// Every member as a straight line on the whole of `screen`; false (nothing drawn)
// for a frame whose nodes all coincide.
bool draw_members(telai::GraphicsScreen& screen, const Frame& frame);

}  // namespace korvel
