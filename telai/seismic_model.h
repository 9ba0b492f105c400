// The seismic action of a code in the chain: what the [sisma] table of the building
// file gives when it names a code (NTC 2018 or Eurocode 8), and what the chain
// works out from it with the seismic layer before DURAZ runs. Double precision:
// these are the chain's own figures, not a program's.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "sisma/spectrum.h"
#include "sisma/static_analysis.h"

namespace catena {

// One [sisma.SLx] table: the site's hazard at that limit state.
struct SeismicLimitState {
    sisma::LimitState state = sisma::LimitState::SLV;
    sisma::Hazard hazard;
};

// The [sisma] table with "norma".
struct SeismicInput {
    long line = 0;                          // line of [sisma]
    sisma::Site site;
    std::string topography;                 // "T1".."T4" as given; "" for ST given as a number, and for EC8
    bool regular_in_height = true;
    std::optional<double> q0;               // none: q given directly
    double q = 1;                           // q0·KR, or as given
    double C1 = sisma::concrete_frame_C1;
    long C1_line = 0;                       // line of "c1" (0: not given)
    std::optional<double> period;           // "periodo": T1 given, s
    std::vector<SeismicLimitState> limit_states;   // those given, in the order SLO, SLD, SLV, SLC
};

// The static linear analysis along one direction.
struct SeismicDirection {
    std::string axis;                            // "x", "y"
    sisma::LateralForces forces;                 // T1, Sd(T1), λ, W, Fh and the storey forces
    std::vector<sisma::StaticObstacle> obstacles;   // none: the code allows the analysis
    std::string reason;                          // why not, in words ("" when allowed)
};

struct SeismicAction {
    SeismicInput input;                          // as the building file gives it
    std::vector<sisma::Spectrum> spectra;        // of the limit states given, SLO to SLC
    double H = 0;                                // height of the building above the base, m
    std::vector<SeismicDirection> directions;    // x, then y
    std::array<float, 5> duraz_factors{};        // DURAZ's coefficients that give these forces
};

}  // namespace catena
