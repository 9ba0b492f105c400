// The building's response to a spectrum (NTC 2018 §7.3.3.1, EN 1998-1 §4.3.3.3):
// each mode's response along x and along y, the modes combined by CQC, the
// static effect of the accidental torsion added in magnitude, the displacements
// of the ultimate state amplified, and the two directions combined
// (1.00·Ex + 0.30·Ey, 0.30·Ex + 1.00·Ey, the larger). The static linear analysis
// gives the same quantities from its storey forces, so that both are checked alike.
//
// A response is a vector of quantities in the layout of ResponseLayout: at every
// floor the displacements of its centroid, at every storey the drift at the
// centroid of the floor above it, the storey shears and the torque, and at every
// frame and storey its storey shear, storey drift and floor displacement. Forces
// in the building's units (t or kN), torques in t·m or kN·m, displacements in m,
// rotations in rad. Storeys ground up, frames in the order of the model.
#pragma once
#include <Eigen/Core>
#include <array>
#include <vector>

#include "sisma/modal_model.h"
#include "sisma/spectrum.h"

namespace sisma {

enum class Axis { x = 0, y = 1 };   // the direction of the seismic action

// Where each quantity stands in a response vector.
struct ResponseLayout {
    long storeys = 0;
    long frames = 0;

    long size() const { return 8 * storeys + 3 * frames * storeys; }
    long displacement(long s, Freedom f) const { return freedom_index(s, f); }   // floor s at its centroid
    long drift(long s, Axis a) const { return 3 * storeys + 2 * s + static_cast<long>(a); }
    long shear(long s, Axis a) const { return 5 * storeys + 2 * s + static_cast<long>(a); }
    long torque(long s) const { return 7 * storeys + s; }   // about the centroid of the floor above the storey
    long frame_shear(long f, long s) const { return 8 * storeys + 3 * (f * storeys + s); }
    long frame_drift(long f, long s) const { return frame_shear(f, s) + 1; }
    long frame_displacement(long f, long s) const { return frame_shear(f, s) + 2; }
    bool is_displacement(long i) const;   // a displacement, rotation or drift: amplified at the ultimate state
};

ResponseLayout layout_of(const BuildingModel& building);

// Every quantity of the floors' displacements u (3n, the model's freedoms, m and rad).
// The floor forces are K·u; a storey's drift at the centroid P of the floor above is
// that floor's displacement minus the rigid displacement of the floor below at P.
Eigen::VectorXd response_quantities(const BuildingModel& building, const Eigen::VectorXd& u);

// u := K⁻¹·loads: the floors' displacements under forces and torques at the
// centroids (the model's freedoms, building units).
Eigen::VectorXd static_displacements(const BuildingModel& building, const Eigen::VectorXd& loads);

// A mode's displacements under the spectrum along `a`: Γ·φ·Sd·g/ω² (Sd in g).
Eigen::VectorXd mode_displacements(const Mode& mode, Axis a, double Sd);

// ρij of the CQC combination, ξ as a fraction of critical (0.05):
// 8ξ²·β^(3/2) / [(1 + β)·((1 − β)² + 4ξ²·β)], β = Tj / Ti.
double cqc_correlation(double Ti, double Tj, double xi);

// E = sqrt(Σi Σj ρij·Ei·Ej), quantity by quantity (a sum that rounding leaves
// below zero gives 0).
Eigen::VectorXd cqc(const std::vector<Eigen::VectorXd>& modal, const std::vector<double>& periods, double xi);

// max(|Ex| + 0.30·|Ey|, 0.30·|Ex| + |Ey|) quantity by quantity.
Eigen::VectorXd combine_directions(const Eigen::VectorXd& ex, const Eigen::VectorXd& ey);

// The amplification of the displacements of the ultimate state: NTC 2018
// μd = q when T1 >= TC, 1 + (q − 1)·TC/T1 otherwise, at most 5q − 4; EC8 q.
double displacement_amplification(Code code, double q, double T1, double TC);

// T1 of a direction: the period of the mode with the largest participating mass
// along it (the first of equal ones).
double fundamental_period(const std::vector<Mode>& modes, Axis a);

// What the response along one direction needs beside the model.
struct ActionData {
    std::vector<double> heights;                  // of the storeys, m
    std::vector<double> weights;                  // W, building units
    std::array<std::vector<double>, 2> extents;   // the plans' extent across x (the y width) and across y, per storey
    double eccentricity = 0.05;                   // accidental, a fraction of the extent
};

// One direction's response to one spectrum.
struct DirectionResponse {
    Axis axis = Axis::x;
    double T1 = 0;                        // of the direction
    std::vector<double> Sd;               // modal: the spectrum at each mode used, g
    std::vector<Eigen::VectorXd> modes;   // modal: each mode's signed response; static: the forces' one
    Eigen::VectorXd response;             // CQC (modal) or the static forces' effect in magnitude
    std::vector<double> torsion_forces;   // Fi of the static analysis at T1
    std::vector<double> torques;          // Mi = ei·Fi about each floor's centroid
    Eigen::VectorXd torsion;              // the torques' static effect, signed
    Eigen::VectorXd with_torsion;         // response + |torsion|
    double amplification = 1;             // μd (1 at the serviceability states)
    Eigen::VectorXd amplified;            // with_torsion, its displacements times μd
};

struct SpectrumResponse {
    LimitState state = LimitState::SLV;
    std::array<DirectionResponse, 2> directions;   // x, y
};

// The modal response to `spectrum` of the first `modes_used` modes, ξ in %; T1
// of each direction from the modes.
SpectrumResponse modal_response(const BuildingModel& building, const std::vector<Mode>& modes, long modes_used,
                                const Spectrum& spectrum, double damping, const ActionData& data);

// The static response: the storey forces of the lateral force method at T1 of
// each direction (T1[0] along x, T1[1] along y) at the centroids.
SpectrumResponse static_response(const BuildingModel& building, const Spectrum& spectrum,
                                 const std::array<double, 2>& T1, const ActionData& data);

}  // namespace sisma
