#include "distribution.h"

#include <exception>

namespace quarne {

using telai::divide;
using telai::root;
using telai::store;
using telai::x;

// For example, 20 at x = 3 followed by 5 at x = 8 gives 25 at (60 + 40) / 25 = 4.
void add_storey_force(Shear& q, const StoreyLoad& load) {
    const float F = load.storey_load;
    // Both coordinates use the shear of the storeys above, before F joins it.
    q.shear_x = store(divide(x(q.shear) * x(q.shear_x) + x(F) * x(load.load_x), x(q.shear) + x(F)));
    q.shear_y = store(divide(x(q.shear) * x(q.shear_y) + x(F) * x(load.load_y), x(q.shear) + x(F)));
    q.shear = store(x(q.shear) + x(F));
}

// Each direction takes two passes, since the distances in the second need the finished centre.
// Stiffnesses 100 and 300 at y = 0 and 10 put it at 3000 / 400 = 7.5, with Ix = 5625 + 1875 =
// 7500.
StoreyFigures storey_figures(const Building& b, const Shear& q) {
    StoreyFigures f;

    // Frames parallel to x resist along x and are placed by their ordinate.
    float moment_x = 0;                                        // Σ k·y
    for (long i = 1; i <= b.frame_count_x; ++i) {
        f.stiffness_sum_x = store(x(f.stiffness_sum_x) + x(b.frame_stiffness_x(i)));
        moment_x = store(x(moment_x) + x(b.frame_stiffness_x(i)) * x(b.frame_ordinate(i)));
    }
    f.centre_y = store(divide(x(moment_x), x(f.stiffness_sum_x)));
    float inertia_x = 0;                                       // Ix = Σ k·(y − yG)²
    for (long i = 1; i <= b.frame_count_x; ++i) {
        const telai::ext d = x(b.frame_ordinate(i)) - x(f.centre_y);
        inertia_x = store(x(inertia_x) + x(b.frame_stiffness_x(i)) * (d * d));
    }

    // Frames parallel to y resist along y and are placed by their abscissa.
    float moment_y = 0;                                        // Σ k·x
    for (long j = 1; j <= b.frame_count_y; ++j) {
        f.stiffness_sum_y = store(x(f.stiffness_sum_y) + x(b.frame_stiffness_y(j)));
        moment_y = store(x(moment_y) + x(b.frame_stiffness_y(j)) * x(b.frame_abscissa(j)));
    }
    f.centre_x = store(divide(x(moment_y), x(f.stiffness_sum_y)));
    float inertia_y = 0;                                       // Iy = Σ k·(x − xG)²
    for (long j = 1; j <= b.frame_count_y; ++j) {
        const telai::ext d = x(b.frame_abscissa(j)) - x(f.centre_x);
        inertia_y = store(x(inertia_y) + x(b.frame_stiffness_y(j)) * (d * d));
    }

    // Frames of both directions resist the twist, whichever way the shear acts.
    f.torsion_stiffness = store(x(inertia_x) + x(inertia_y));
    f.gyration_x = store(root(divide(x(f.torsion_stiffness), x(f.stiffness_sum_x))));
    f.gyration_y = store(root(divide(x(f.torsion_stiffness), x(f.stiffness_sum_y))));
    // Named after the direction of the shear, not of the distance: a shear along x has its lever
    // arm along y.
    f.eccentricity_x = store(x(q.shear_y) - x(f.centre_y));
    f.eccentricity_y = store(x(q.shear_x) - x(f.centre_x));
    return f;
}

namespace {

// A positive torque is clockwise. A shear of 50 along y, 2 m beyond the centre, gives −100.
ShearCase shear_case(const Shear& q, const StoreyFigures& f, float qx, float qy) {
    ShearCase c;
    c.shear_component_x = qx;
    c.shear_component_y = qy;
    c.torque = store((x(q.shear_y) - x(f.centre_y)) * x(qx)      // M = (yQ − yG)·Qx
                     - (x(q.shear_x) - x(f.centre_x)) * x(qy));  //   − (xQ − xG)·Qy
    return c;
}

}  // namespace

ShearCase shear_along_x(const Shear& q, const StoreyFigures& f) { return shear_case(q, f, q.shear, 0.0f); }
ShearCase shear_along_y(const Shear& q, const StoreyFigures& f) { return shear_case(q, f, 0.0f, q.shear); }

// With k = 200 of 500, a shear of 60, torque 90, arm 4 and J = 36000, the shares are 24 and 2, in
// total 26. The torsional shares of one direction cancel out, so they leave the storey shear
// unchanged.
FrameShare x_frame_share(const Building& b, const StoreyFigures& f, const ShearCase& c, long i) {
    const float k = b.frame_stiffness_x(i);
    FrameShare s;
    s.translational_share = store(divide(x(k) * x(c.shear_component_x), x(f.stiffness_sum_x)));
    s.torsional_share = store(divide(x(k) * x(c.torque) * (x(b.frame_ordinate(i)) - x(f.centre_y)),
                                     x(f.torsion_stiffness)));
    s.total = store(x(s.translational_share) + x(s.torsional_share));
    return s;
}

// Under a shear along x the translational share is zero and the torsional one remains.
FrameShare y_frame_share(const Building& b, const StoreyFigures& f, const ShearCase& c, long j) {
    const float k = b.frame_stiffness_y(j);
    FrameShare s;
    s.translational_share = store(divide(x(k) * x(c.shear_component_y), x(f.stiffness_sum_y)));
    // A clockwise turn of the floor moves the frames beyond the centre towards −y.
    s.torsional_share = store(divide(-x(c.torque) * x(k) * (x(b.frame_abscissa(j)) - x(f.centre_x)),
                                     x(f.torsion_stiffness)));
    s.total = store(x(s.translational_share) + x(s.torsional_share));
    return s;
}

namespace {

// A length over the extent of the frames: an extent of zero is "Division by zero"
// (or "Overflow" when the length is zero too).
float extent_ratio(float length, float extent) { return store(divide(x(length), x(extent))); }

// The shear along one axis: shear_along_x or shear_along_y.
using ShearAlong = ShearCase (*)(const Shear&, const StoreyFigures&);

// The block of one shear direction, figure by figure in the order of its report
// lines (the torque after the two ratios): a figure that cannot be stored leaves
// the block with those before it.
void fill_block(const Building& b, const Shear& q, const StoreyFigures& f, float eccentricity, float gyration,
                float extent, ShearAlong shear_along, ShearBlock& block) {
    block.eccentricity_ratio = extent_ratio(eccentricity, extent);
    block.gyration_ratio = extent_ratio(gyration, extent);
    block.shear_case = shear_along(q, f);
    const ShearCase& c = *block.shear_case;
    for (long i = 1; i <= b.frame_count_x; ++i) block.x_frame_shares.push_back(x_frame_share(b, f, c, i));
    for (long j = 1; j <= b.frame_count_y; ++j) block.y_frame_shares.push_back(y_frame_share(b, f, c, j));
}

}  // namespace

void distribute_storey_shear(const Building& b, StoreyResults& r) {
    r.figures.reset();
    r.along_x = {};
    r.along_y = {};
    r.stop = nullptr;
    try {
        r.figures = storey_figures(b, r.shear);
        const StoreyFigures& f = *r.figures;
        fill_block(b, r.shear, f, f.eccentricity_x, f.gyration_x, b.extent_x_frames, shear_along_x, r.along_x);
        fill_block(b, r.shear, f, f.eccentricity_y, f.gyration_y, b.extent_y_frames, shear_along_y, r.along_y);
    } catch (const telai::FatalError&) {
        r.stop = std::current_exception();
    }
}

}  // namespace quarne
