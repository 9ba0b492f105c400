/*
 * Numbers and labels a frame from its place in the building's list, so the order of that list must
 * not change between calls.
 */
#include "frame_names.h"

namespace catena {

long frame_number(const std::vector<Frame>& frames, std::size_t i) {
    long number = 0;
    // The count includes frame i itself: in the order x, y, x the third frame gets 2.
    for (std::size_t k = 0; k <= i; ++k)
        if (frames[k].input.direction == frames[i].input.direction) ++number;
    return number;
}

std::string frame_label(const std::vector<Frame>& frames, std::size_t i) {
    const FrameInput& f = frames[i].input;
    return f.name + " (telaio " + std::to_string(frame_number(frames, i)) + " " +
           (f.direction == Direction::x ? "x" : "y") + ")";
}

}  // namespace catena
