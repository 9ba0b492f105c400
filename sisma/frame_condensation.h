// Each plane frame's lateral stiffness condensed to its storey sways: the n x n
// matrix K of F = K·u, u the horizontal displacements of the floors and F the
// horizontal forces on them, storey 1 first, in force per metre (t/m in technical
// units, kN/m in SI). It is built in double precision from the frame as its data
// file gives it (the values as its program reads them), with the frame model of
// its own program:
//
// - MISTRO: one rotation per node and one horizontal displacement per floor (the
//   floors rigid in their plane, the columns axially rigid), the base fixed; the
//   members by their slope-deflection terms, E·I/L with I = B·H³/12 (a section of
//   zero B or H is a missing member), a node whose members all have zero inertia
//   has no rotation of its own.
// - KORVEL: three degrees of freedom per node numbered as KORVEL numbers them
//   (its constraint codes, the springs of the directions coded C, one common
//   horizontal displacement for the nodes of each inextensible beam), members
//   with their axial and bending stiffness (A = b·h, I = b·h³/12, no shear
//   deformation, as the chain runs it); the storey sways are the horizontal
//   displacements of the nodes that carry the floors' forces.
//
// The condensation is static: K = Kss − Ksi·Kii⁻¹·Kis, s the sways and i every
// other degree of freedom, so K⁻¹ times a set of storey forces gives the floor
// displacements the frame's program gives under them. Kii is the frame held at
// its floors; a frame that is a mechanism even then cannot be condensed. A frame
// without lateral stiffness at some storey condenses to a singular K: it takes
// part all the same, the building's other frames may stiffen that storey.
#pragma once
#include <Eigen/Core>
#include <Eigen/SparseCore>
#include <string>
#include <vector>

namespace mistro {
struct FrameData;
}
namespace korvel {
struct Frame;
}

namespace sisma {

// The modulus of elasticity as the data file gives it, to force per m2: kg/cm2
// times 10 is t/m2, N/mm2 times 1000 is kN/m2 (the programs' own factors).
constexpr double modulus_factor(bool si_units) { return si_units ? 1000.0 : 10.0; }

// A condensed frame, or why the frame cannot be condensed (an Italian phrase
// naming the member, node or storey; the stiffness is then empty).
struct CondensedFrame {
    Eigen::MatrixXd stiffness;
    std::string problem;
};

// A MISTRO frame as mistro::read_frame leaves it.
CondensedFrame condense_mistro_frame(const mistro::FrameData& frame, bool si_units);

// The whole stiffness of MISTRO's unknowns before the condensation, in the
// units of the condensed matrix: the floor displacements first (storey 1 first),
// then the rotations of the nodes that have any. Empty for a frame that cannot be
// condensed. MISTRO's relaxation ends with every equation of its unknowns (the
// storey drifts and the rotations) within its tolerance: this matrix bounds what
// that leaves in the floor displacements.
Eigen::SparseMatrix<double> mistro_frame_equations(const mistro::FrameData& frame, bool si_units);

// A KORVEL frame as korvel::read_frame leaves it, with the node carrying each
// floor's force, ground up (numbers of the frame's nodes).
CondensedFrame condense_korvel_frame(const korvel::Frame& frame, bool si_units, const std::vector<long>& floor_nodes);

}  // namespace sisma
