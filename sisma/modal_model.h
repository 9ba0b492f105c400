// The building's modal model: plane frames tied by rigid floors, three degrees of
// freedom per floor at its plan's centroid (dx, dy and the floor's rotation,
// counterclockwise positive), the floor's mass and rotational inertia, and every
// mode of K·φ = ω²·M·φ with its period, participation factors, participating
// masses and shape. Double precision throughout; storeys ground up.
//
// Units: weights in t (technical units, where 1 t of weight is the weight of 1 t
// of mass) or kN (SI, mass = W/9.81); masses in t, rotational inertias in t·m²;
// the frames' lateral stiffness in t/m or kN/m as the building's units, turned
// into kN/m (t/m times 9.81) for the eigenproblem, so that ω² is in 1/s².
#pragma once
#include <Eigen/Core>
#include <string>
#include <vector>

namespace sisma {

constexpr double gravity = 9.81;   // m/s²: the kN of weight of 1 t of mass

enum class FrameAxis { x, y };     // the axis a frame is parallel to

struct ModalStorey {
    double weight = 0;               // W, t or kN
    double centre_x = 0;             // the plan's centroid, m
    double centre_y = 0;
    double radius_of_gyration = 0;   // ρ, polar, of the plan about its centroid, m
};

struct ModalFrame {
    std::string name;
    FrameAxis axis = FrameAxis::x;
    double position = 0;                 // ordinate y of an x frame, abscissa x of a y frame, m
    Eigen::MatrixXd lateral_stiffness;   // n x n, storey 1 first, t/m or kN/m
};

struct BuildingModel {
    bool si_units = false;
    std::vector<ModalStorey> storeys;
    std::vector<ModalFrame> frames;
};

// A storey's mass m (t) and rotational inertia m·ρ² (t·m²).
struct StoreyMass {
    double mass = 0;
    double rotational_inertia = 0;
};
StoreyMass storey_mass(const ModalStorey& storey, bool si_units);

// The index of a floor's degree of freedom in K and M: storey s (0 the lowest)
// has 3s (dx), 3s + 1 (dy) and 3s + 2 (rotation).
enum class Freedom { dx = 0, dy = 1, rotation = 2 };
constexpr long freedom_index(long storey, Freedom f) { return 3 * storey + static_cast<long>(f); }

// The building's stiffness Σ aᵀ·K·a over the frames, in the building's units
// (t/m or kN/m; t·m or kN·m per rad for the rotations): a frame parallel to x at
// ordinate yf moves at storey s by dx − (yf − yc)·θ, one parallel to y at
// abscissa xf by dy + (xf − xc)·θ, (xc, yc) the storey's centroid. The frames'
// matrices are n x n (checked by modal_analysis).
Eigen::MatrixXd building_stiffness(const BuildingModel& building);

struct Components {
    double x = 0;
    double y = 0;
    double rotation = 0;
};

struct ShapeRow {
    double dx = 0;         // m
    double dy = 0;         // m
    double rotation = 0;   // rad
};

struct Mode {
    double omega_squared = 0;       // 1/s²
    double period = 0;              // s
    double frequency = 0;           // Hz
    Components participation;       // Γ = φᵀ·M·ι, ι the unit translation or rotation of every floor
    Components mass_ratio;          // Γ² over the total mass (rotation: the total rotational inertia)
    Components cumulative_mass_ratio;   // over this mode and every longer one
    std::vector<ShapeRow> shape;    // ground up; φᵀ·M·φ = 1, the largest component positive
};

struct ModalResults {
    std::vector<StoreyMass> masses;   // ground up
    Components total_mass;            // Σ m, Σ m, Σ m·ρ²
    std::vector<Mode> modes;          // all 3n, the longest period first
    std::string problem;              // why the building cannot be analysed ("" when it can)
};

// Every mode of the building. A storey whose weight or radius of gyration is not
// positive, a frame matrix of the wrong size or not finite, a building whose
// stiffness is singular (a storey without lateral stiffness in x or y, or without
// torsional stiffness, named from the top down as the storeys are eliminated):
// no modes, and `problem` says why.
//
// The shapes are mass-normalised; modes whose periods coincide (to 1 part in 1e9
// of the largest ω²) span a space in which any basis is a set of modes: the one
// given has its first mode take all the participation along x the space holds,
// the next all that is left along y, then rotation, so that a symmetric building
// gives pure translations. Each mode's sign makes its largest component (dx, dy
// or rotation, as listed) positive; of components equal to 1 part in 1e9 the
// first, ground up and in the order dx, dy, rotation.
ModalResults modal_analysis(const BuildingModel& building);

}  // namespace sisma
