// The separate plane frames of the data set and the share of each storey shear
// that each one carries ("/R").
#pragma once
#include "model.h"

namespace mistro {

// A span whose beams have zero inertia in every floor divides two frames.
void find_frames(const FrameData& frame, Frames& frames);
// The shear of each frame (the sum of its column shears) and the storey drift from
// the floor displacements of one load case.
void compute_frame_shears(const FrameData& frame, const Frames& frames, const MemberActions& actions,
                          FrameShears& shears);

}  // namespace mistro
