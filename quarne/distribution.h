// Distribution of a storey shear among the frames of a rigid-floor storey: the
// storey shear and its point, the stiffness centre, the polar moment of the
// stiffnesses, and each frame's translational and torsional share.
#pragma once
#include "model.h"

namespace quarne {

// Adds this storey's force to the shear of the storeys above; its point moves to
// the force-weighted point of all of them.
void add_storey_force(Shear& q, const StoreyLoad& load);

// Stiffness centre, polar moment, radii of gyration and eccentricities.
StoreyFigures storey_figures(const Building& b, const Shear& q);

// The shear along x or along y, with its torque about the stiffness centre.
ShearCase shear_along_x(const Shear& q, const StoreyFigures& f);
ShearCase shear_along_y(const Shear& q, const StoreyFigures& f);

// Share of frame i parallel to x and of frame j parallel to y.
FrameShare x_frame_share(const Building& b, const StoreyFigures& f, const ShearCase& c, long i);
FrameShare y_frame_share(const Building& b, const StoreyFigures& f, const ShearCase& c, long j);

}  // namespace quarne
