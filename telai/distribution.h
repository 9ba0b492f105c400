// Step 4: QUARNE on the frames' positions and stiffnesses, the storey forces at
// their points: each frame's share of the storey shear along its own direction.
#pragma once
#include <string>
#include <vector>

#include "model.h"
#include "workspace.h"

namespace catena {

// Where the storey forces act: the plan centroids, or with an accidental
// eccentricity e the centroids moved by +e and by -e times the plan's extent
// along both axes (a force along x moves across it, along y, and the other way
// round), one set of points for each run of QUARNE and DULIK.
std::vector<ForcePoints> force_points(const BuildingInput& building, const std::vector<PlanResult>& plans);

// The QUARNE data file: frame counts, positions, then each storey from the top:
// the stiffnesses of the x frames, of the y frames, the force and its point.
std::string quarne_data(const std::vector<Frame>& frames, const std::vector<std::vector<float>>& stiffness,
                        const std::vector<StoreyForce>& forces, const ForcePoints& points);

// Of the shares of several runs, the one of largest size, frame by frame and
// storey by storey.
std::vector<std::vector<float>> largest_shares(const std::vector<std::vector<std::vector<float>>>& runs);

// Each frame's storey shear (its total share) under the shear along its own
// direction, ground up: the largest over the sets of points. Every share of each
// run, under both actions, goes into `runs`. `axis` "x" or "y" names runs under
// the forces of that direction alone ("4_quarne_x", "4_quarne_x_piu").
std::vector<std::vector<float>> quarne_shares(Workspace& work, const BuildingInput& building,
                                              const std::vector<Frame>& frames,
                                              const std::vector<std::vector<float>>& stiffness,
                                              const std::vector<StoreyForce>& forces,
                                              const std::vector<ForcePoints>& points, std::vector<ShareRun>& runs,
                                              const std::string& axis = "");

// Where the two directions' forces differ: QUARNE under `forces_x`, then under
// `forces_y`, at each set of points. A frame parallel to x takes its share from
// the first runs, one parallel to y from the second; each run of `runs` holds the
// shares under the action along x of the first and along y of the second, the
// shear along x and along y (`shear_y`).
std::vector<std::vector<float>> quarne_shares_per_direction(Workspace& work, const BuildingInput& building,
                                                            const std::vector<Frame>& frames,
                                                            const std::vector<std::vector<float>>& stiffness,
                                                            const std::vector<StoreyForce>& forces_x,
                                                            const std::vector<StoreyForce>& forces_y,
                                                            const std::vector<ForcePoints>& points,
                                                            std::vector<ShareRun>& runs);

// The frames of one direction, by their index in `frames`, in the order of the
// building file: QUARNE and DULIK number them so.
std::vector<std::size_t> frames_along(const std::vector<Frame>& frames, Direction d);

}  // namespace catena
