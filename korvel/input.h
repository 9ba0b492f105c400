// Reading, checking and echoing the frame group of the data file.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "model.h"
#include "printer.h"

namespace korvel {

// Read the frame (header, nodes, beams, E and sections, members), echoing it to
// the output unit under /C. Every error of the group is written on the console,
// then the run stops with the data-error stop.
Frame read_frame(const Settings& settings);

// One print statement of mixed separators: items joined by ";" or ",".
void print_items(telai::PrintTarget& target, const std::vector<std::pair<telai::Item, telai::Sep>>& items);

// The line of 60 "-" that frames the echo of each data group.
void print_echo_rule();

// A count read as a real, as the number of times a loop runs: the nearest whole
// number (halves to even). A count too large for any data file runs until the
// data end; a negative one runs no time.
long count_of(float value);

}  // namespace korvel
