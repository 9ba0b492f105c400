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

// Every figure of the storey whose force and shear stand in `r`, in the order its
// report prints them: the stiffness figures; then for the shear along x, and after
// it along y, the eccentricity and the radius of gyration over the extent of the
// frames, the shear with its torque, and the share of each frame parallel to x,
// then to y. The first figure that cannot be stored ends them, its error kept in
// r.stop for the report to raise at that figure.
void distribute_storey_shear(const Building& b, StoreyResults& r);

}  // namespace quarne
