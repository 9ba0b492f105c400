// Step 3: every frame under the storey forces, run with "/R": its storey stiffness
// at every storey.
#pragma once
#include <vector>

#include "data_text.h"
#include "model.h"
#include "workspace.h"

namespace catena {

// The frame's data file: the frame as read, then one load case holding the storey
// forces (`forces` ground up). MISTRO takes them as floor forces from the top
// floor down; KORVEL as nodal loads at the floor nodes, from the first floor up,
// the order of its storey rows.
std::string mistro_data(const MistroFrame& frame, const std::vector<float>& forces);
std::string korvel_data(const KorvelFrame& frame, const std::vector<long>& floor_nodes,
                        const std::vector<float>& forces);

// The MISTRO frame, and the KORVEL frame, as its data file gives it, without load cases.
void write_mistro_frame(DataText& text, const MistroFrame& frame);
void write_korvel_frame(DataText& text, const KorvelFrame& frame);

// The storey stiffness of every frame (force per mm of drift), ground up, in the
// order of the frames: the frames parallel to x under `forces_x`, those parallel
// to y under `forces_y` (the same forces where the two directions share them).
std::vector<std::vector<float>> frame_stiffness(Workspace& work, const BuildingInput& building,
                                                const std::vector<Frame>& frames,
                                                const std::vector<StoreyForce>& forces_x,
                                                const std::vector<StoreyForce>& forces_y);

}  // namespace catena
