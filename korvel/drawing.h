// The frame drawn on the graphics screen after the data report, and its hard
// copy on the printer when the output unit is "PRN".
#pragma once
#include "core/numeric.h"

namespace korvel {

// Find the screen mode by trial, draw every member as a straight line scaled to
// fill the screen, send the hard copy when the report goes to the printer, pause,
// and return to text mode. Node tables are 1..node_count, member tables
// 1..member_count holding the start and end node numbers.
void draw_frame(const telai::Table<float>& node_x, const telai::Table<float>& node_y,
                long node_count, const telai::Table<long>& member_start,
                const telai::Table<long>& member_end, long member_count);

}  // namespace korvel
