// How the chain names a frame on the console and in the summary: by its name in
// the building file, with the number QUARNE and DULIK give it in their reports
// beside it, so that a line of the chain leads to the lines of those reports.
#pragma once
#include <string>
#include <vector>

#include "model.h"

namespace catena {

// The frame's number within its direction, from 1: the frames parallel to the
// same axis in the order of the building file, as QUARNE and DULIK number them.
long frame_number(const std::vector<Frame>& frames, std::size_t i);

// "X1 (telaio 1 x)".
std::string frame_label(const std::vector<Frame>& frames, std::size_t i);

}  // namespace catena
