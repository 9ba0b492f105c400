// Distribution of a storey shear among the frames of a rigid-floor storey: the
// storey shear and its point, the stiffness centre, the polar moment of the
// stiffnesses, and each frame's translational and torsional share.
#pragma once
#include "building.h"

namespace quarne {

// Adds this storey's force to the shear of the storeys above; its point moves to
// the force-weighted point of all of them.
void add_storey_force(Shear& q, const StoreyLoad& load);

// Stiffness centre, polar moment, radii of gyration and eccentricities.
StoreyFigures storey_figures(const Building& b, const Shear& q);

// A shear acting along one axis: its two components and the torque about the
// stiffness centre, positive clockwise (from y towards x): a shear along x
// acting above the centre turns the floor clockwise.
struct ShearCase {
    float shear_component_x = 0;
    float shear_component_y = 0;
    float torque = 0;
};
ShearCase shear_along_x(const Shear& q, const StoreyFigures& f);
ShearCase shear_along_y(const Shear& q, const StoreyFigures& f);

struct FrameShare {
    float translational_share = 0;
    float torsional_share = 0;
    float total = 0;
};
// Share of frame i parallel to x and of frame j parallel to y.
FrameShare x_frame_share(const Building& b, const StoreyFigures& f, const ShearCase& c, long i);
FrameShare y_frame_share(const Building& b, const StoreyFigures& f, const ShearCase& c, long j);

}  // namespace quarne
