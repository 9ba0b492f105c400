// Step 4: QUARNE on the frames' positions and stiffnesses, the storey forces at
// their points: each frame's share of the storey shear along its own direction.
#pragma once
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
// run, under both actions, goes into `runs`.
std::vector<std::vector<float>> quarne_shares(Workspace& work, const BuildingInput& building,
                                              const std::vector<Frame>& frames,
                                              const std::vector<std::vector<float>>& stiffness,
                                              const std::vector<StoreyForce>& forces,
                                              const std::vector<ForcePoints>& points, std::vector<ShareRun>& runs);

// The frames of one direction, by their index in `frames`, in the order of the
// building file: QUARNE and DULIK number them so.
std::vector<std::size_t> frames_along(const std::vector<Frame>& frames, Direction d);

}  // namespace catena
