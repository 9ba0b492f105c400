// The frame drawn on the graphics screen after the data report, and its hard
// copy on the printer when the output unit is "PRN".
#pragma once
#include "model.h"

namespace korvel {

// Find the screen mode by trial, draw every member of the frame as a straight
// line scaled to fill the screen, send the hard copy when the report goes to the
// printer, pause, and return to text mode.
void draw_frame(const Frame& frame);

}  // namespace korvel
