// Step 7, with the vertical loads of the storeys: every frame's design run. Its
// design data file holds the load cases G1, G2, Q (the floor beams' loads) and its
// own seismic cases from the distribution; its program runs it in the folder
// progetto/ with the code's combinations (--combinations), and the envelope of
// its document gives every member's design actions.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "model.h"
#include "workspace.h"

namespace catena {

// Whether the building file gives the vertical loads (every storey, or none).
bool has_vertical_loads(const BuildingInput& building);

// The distribution that gives the frames their seismic shares: "ripartizione"
// as given, or the default ("modale" with the modal analysis, "dulik" where DULIK
// runs, "quarne" otherwise), with the reason in words. A value the building
// cannot take (outside the row of its analysis, DULIK where it does not run) is
// BadInput naming the key.
struct DistributionChoice {
    std::string name;      // "quarne", "dulik", "modale"
    std::string reason;    // "data nel file", "senza la chiave ..."
};
DistributionChoice choose_distribution(const BuildingInput& building, const std::vector<Frame>& frames);
// The same without the checks.
DistributionChoice distribution_asked(const BuildingInput& building, const std::vector<Frame>& frames);


// The design data file of a frame: the frame, then one load case per element of
// `cases`, in their order.
std::string design_data(const BuildingInput& building, const Frame& frame, const std::vector<DesignLoadCase>& cases);

// The design runs of every frame, with the chosen distribution: QUARNE's or
// DULIK's shares, or with the modal one `modal` (else nullptr); the seismic
// effects of each direction times its factor 1/(1 - θ) of `theta_factor` (x, y).
struct ModalDesignInput;
BuildingDesign design_frames(Workspace& work, const BuildingInput& building, const std::vector<Frame>& frames,
                             const ChainResults& results, const DistributionChoice& distribution,
                             const ModalDesignInput* modal, std::array<double, 2> theta_factor);

// The names of a frame's design files ("progetto/7_mistro_x1"), as written_files lists them.
std::string design_base(const Frame& frame);
std::string combinations_name(const std::string& base);

}  // namespace catena
