// Every frame's shares as QUARNE and DULIK give them, under the storey forces
// along x and under those along y (not only along the frame's own direction):
// the torsion of the floor loads the frames across the action too, and the
// engineer adds the two actions (Ex + 0.3 Ey) with both.
#pragma once
#include <vector>

#include "model.h"
#include "workspace.h"

namespace catena {

// One run of QUARNE from its document: the blocks "x" and "y" of each storey,
// the storey shear and the stiffness centre.
ShareRun quarne_run(const telai::Json& doc, const std::vector<Frame>& frames, std::size_t storeys);

// One run of DULIK from its document: load case 1 (the forces along x) and load
// case 2 (along y), each frame's storey shear as its total. A shear beyond the
// range of the numbers (null) stops the chain, as it does for the frame's own
// direction.
ShareRun dulik_run(const telai::Json& doc, const std::vector<Frame>& frames, std::size_t storeys,
                   const StepRun& step);

// A frame's share at one storey under one action, of the run whose total is the
// largest in size (the first of equal ones, as for share_quarne and share_dulik),
// with the sign of the accidental eccentricity of that run: +1, -1, or 0 when
// the forces act at the centroids alone.
struct GoverningShare {
    Share share;
    int eccentricity_sign = 0;
};

// Per frame, per storey ground up, under the forces along `action`.
std::vector<std::vector<GoverningShare>> governing_shares(const std::vector<ShareRun>& runs,
                                                          const std::vector<ForcePoints>& points, Direction action);

// The governing shares of every method that ran, under the forces along x and
// along y: what the document and the tables give per frame and storey.
struct MethodShares {
    std::vector<std::vector<GoverningShare>> quarne_x, quarne_y;
    std::vector<std::vector<GoverningShare>> dulik_x, dulik_y;   // empty when DULIK did not run
};
MethodShares method_shares_of(const ChainResults& r);

}  // namespace catena
