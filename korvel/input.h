// Reading and echoing the frame group of the data file; its checks are called as
// each item is read.
#pragma once
#include <utility>
#include <vector>

#include "run/echo.h"
#include "model.h"
#include "report/printer.h"

namespace korvel {

// Read the frame (header, nodes, beams, E and sections, members), echoing it to
// the output unit under /C. Every error of the group is written on the console,
// then the run stops with the data-error stop.
Frame read_frame(const Settings& settings);

// One print statement of mixed separators: items joined by ";" or ",".
void print_items(telai::PrintTarget& target, const std::vector<std::pair<telai::Item, telai::Sep>>& items);
// The same as an echo line on the output unit, under /C only.
void echo_items(const telai::DataEcho& echo, const std::vector<std::pair<telai::Item, telai::Sep>>& items);

// A count read as a real, as the number of times a loop runs: the nearest whole
// number (halves to even). A count too large for any data file runs until the
// data end; a negative one runs no time.
long count_of(float value);

}  // namespace korvel
