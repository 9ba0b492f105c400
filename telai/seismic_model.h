// The seismic action of a code in the chain: what the [sisma] table of the building
// file gives when it names a code (NTC 2018 or Eurocode 8), and what the chain
// works out from it with the seismic layer before DURAZ runs. Double precision:
// these are the chain's own figures, not a program's.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "sisma/modal_model.h"
#include "sisma/mode_selection.h"
#include "sisma/spectrum.h"
#include "sisma/static_analysis.h"
#include "response_model.h"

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
    std::string analysis;                   // "analisi": "modale" or "statica" as given; "" when absent
    double drift_limit = 0.005;             // "limite_interpiano": the damage-limitation drift over h
    double nu = 0.5;                        // "nu": EC8's reduction of the drift for damage limitation
};

// The static linear analysis along one direction.
struct SeismicDirection {
    std::string axis;                            // "x", "y"
    sisma::LateralForces forces;                 // T1, Sd(T1), λ, W, Fh and the storey forces
    std::vector<sisma::StaticObstacle> obstacles;   // none: the code allows the analysis
    std::string reason;                          // why not, in words ("" when allowed)
    std::array<float, 5> duraz_factors{};        // DURAZ's coefficients that give these forces
};

struct SeismicAction {
    SeismicInput input;                          // as the building file gives it
    std::vector<sisma::Spectrum> spectra;        // of the limit states given, SLO to SLC
    double H = 0;                                // height of the building above the base, m
    std::vector<SeismicDirection> directions;    // x, then y
    std::array<float, 5> duraz_factors{};        // DURAZ's coefficients of the forces along x
    // T1 of each direction is the period of its mode with the largest participating
    // mass (the building file asks for the modal analysis), not C1·H^(3/4).
    bool periods_from_modes = false;
    // The two directions' forces differ (their T1 give another Sd(T1)·λ): DURAZ and
    // QUARNE run once along x and once along y, each frame under its direction's.
    bool per_direction() const {
        return directions.size() == 2 && directions[0].duraz_factors != directions[1].duraz_factors;
    }
    // The static analysis's response and checks, on the building model of the
    // frames' condensed stiffness (seismic_response.h); none, and why, when the
    // model cannot be made.
    std::optional<AnalysisResponse> response;
    std::string response_skipped;
};

// The modal analysis of the building (NTC 2018 §7.3.3.1, EN 1998-1 §4.3.3.3):
// each frame's lateral stiffness condensed to its storeys, the rigid floors with
// their masses, every mode, and the modes the code's rule takes.
struct ModalAnalysis {
    std::string reason;                 // why the chain runs it, in words
    sisma::BuildingModel model;         // the storeys and the frames' condensed matrices
    sisma::ModalResults results;        // masses and modes
    double required = 0.85;             // the code's cumulative mass ratio along x and y
    sisma::ModeSelection selection;
    std::optional<AnalysisResponse> response;   // the response to the spectra and the checks
    // The response is written (analisi_modale.txt, modi.pdf, edificio.json,
    // riepilogo.txt) when the building file asks for the modal analysis with
    // analisi = "modale", or gives the vertical loads, whose frames' design rests on
    // it; run without either, the modal analysis writes its modes alone, as it did
    // before it had a response.
    bool response_asked = false;
    const AnalysisResponse* written_response() const { return response_asked && response ? &*response : nullptr; }
};

}  // namespace catena
