// Step 5: DULIK on the building assembled from the frames' MISTRO data, tied by
// rigid floors: each frame's storey shear under the forces along its direction.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "model.h"
#include "workspace.h"

namespace catena {

// Why DULIK cannot analyse this building ("" when it can): every frame a MISTRO
// frame, one modulus of elasticity for all, no storey of per-column heights,
// storey heights those of the building file, and DULIK's limits.
std::string dulik_obstacle(const BuildingInput& building, const std::vector<Frame>& frames);

// The DULIK data file: the frames parallel to x, then those parallel to y, each
// with its columns, spans and members as its MISTRO data gives them; the section
// types of all frames in one table; two load cases, the storey forces along x
// (`forces_x`) and then along y (`forces_y`) at `points`.
std::string dulik_data(const BuildingInput& building, const std::vector<Frame>& frames,
                       const std::vector<StoreyForce>& forces_x, const std::vector<StoreyForce>& forces_y,
                       const ForcePoints& points);

// Each frame's storey shear under the forces along its own direction, ground up:
// the largest over the sets of points; every frame's shear of each run, under
// both actions, goes into `runs`. None, with the reason in `skipped`, when DULIK
// cannot or need not run. Its two load cases carry each direction's forces, so
// that one run serves both directions where their forces differ.
std::optional<std::vector<std::vector<float>>> dulik_shares(Workspace& work, const BuildingInput& building,
                                                            const std::vector<Frame>& frames,
                                                            const std::vector<StoreyForce>& forces_x,
                                                            const std::vector<StoreyForce>& forces_y,
                                                            const std::vector<ForcePoints>& points,
                                                            std::string& skipped, std::vector<ShareRun>& runs);

}  // namespace catena
