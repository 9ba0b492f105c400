// Element routines of one member: geometry and rotation, stiffness in global
// coordinates (with or without shear deformation) and fixed-end forces of a
// uniformly distributed load.
#pragma once
#include <array>

#include "model.h"

namespace korvel {

// Small dense matrix with 1-based indices, for the working data of one member.
template <int Rows, int Cols>
struct Small {
    std::array<float, (Rows + 1) * (Cols + 1)> cell{};
    float& operator()(int i, int k) { return cell[static_cast<std::size_t>(i * (Cols + 1) + k)]; }
    float operator()(int i, int k) const { return cell[static_cast<std::size_t>(i * (Cols + 1) + k)]; }
};

// Working data of one member at a time. Local end quantities are ordered axial,
// transverse, rotation at the start node, then the same at the end node; the
// transverse axis is the member axis turned by +90 degrees.
struct MemberData {
    float dx = 0, dy = 0, length = 0, c = 0, s = 0, inv_length = 0;
    std::array<long, 7> eq{};   // equation numbers of the six end directions (0 fixed)
    Small<6, 6> r;              // global = R x local
    Small<6, 3> b;              // compatibility: chord rotations at both ends, elongation
    Small<3, 3> k;              // local stiffness
    Small<6, 6> s_global;       // S = R B K B^T R^T
};

// dx, dy, L, c, s, 1/L, the six equation numbers and R of member m.
MemberData member_geometry(const Frame& frame, const Equations& eqs, long m);

// B, K and S of member m, after its geometry. False, with K and S left unset, when
// the shear deformation needs the area of a section that has none.
bool member_stiffness(const Frame& frame, bool shear, long m, MemberData& md);

// Global fixed-end forces (forces the clamped ends exert on the member) of a load
// px, py per metre of member.
std::array<float, 7> fixed_end_forces(const MemberData& md, float px, float py);

}  // namespace korvel
