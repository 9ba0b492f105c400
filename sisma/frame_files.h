// A frame's data file read with its own program's reading code (mistro::read_frame,
// korvel::read_frame) in this process, through the run layer's data channel, so
// that every value is the float the program reads and every table is filled as
// the program fills it. The frame group alone is read: what follows it (load
// cases, load conditions) is left unread.
#pragma once
#include <memory>
#include <string>

#include "korvel/model.h"
#include "mistro/model.h"

namespace sisma {

// The frame, or why it cannot be read (the program's own message where it gives
// one; its messages on the data also go to the console, as in its run).
template <class FrameTables>
struct FrameFile {
    std::unique_ptr<FrameTables> frame;
    std::string problem;
};

FrameFile<mistro::FrameData> read_mistro_frame_file(const std::string& path, bool si_units);
FrameFile<korvel::Frame> read_korvel_frame_file(const std::string& path, bool si_units);

}  // namespace sisma
