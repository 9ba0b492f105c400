/*
 * Turns a spectrum into a vector of building quantities for each direction of the action. Modes
 * and static forces take the same path: both give floor displacements, from which
 * response_quantities derives drifts, shears, torques and frame quantities. These are derived
 * while still signed, since they cannot be recovered from displacements already combined into
 * magnitudes. Accidental torsion is then added and the displacements amplified, in that order,
 * each step reading fields of DirectionResponse that the one before has filled.
 */
#include "sisma/response_spectrum.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>

#include "sisma/static_analysis.h"

namespace sisma {

namespace {

// A frame's displacement at storey s: dx − (yf − yc)·θ for a frame parallel to x,
// dy + (xf − xc)·θ for one parallel to y (modal_model.h).
double frame_sway(const ModalFrame& f, const ModalStorey& st, const Eigen::VectorXd& u, long s) {
    // A positive rotation carries points beyond the centroid in y towards negative x: with
    // position 10, centre_y 4 and rotation 0.001, the sway is dx − 0.006.
    const double rotation = u(freedom_index(s, Freedom::rotation));
    if (f.axis == FrameAxis::x) return u(freedom_index(s, Freedom::dx)) - (f.position - st.centre_y) * rotation;
    return u(freedom_index(s, Freedom::dy)) + (f.position - st.centre_x) * rotation;
}

// The floor loads of storey forces along `a` at the centroids, or of torques.
Eigen::VectorXd translation_loads(const std::vector<double>& forces, Axis a) {
    Eigen::VectorXd loads = Eigen::VectorXd::Zero(3 * static_cast<long>(forces.size()));
    const Freedom f = a == Axis::x ? Freedom::dx : Freedom::dy;
    for (std::size_t s = 0; s < forces.size(); ++s) loads(freedom_index(static_cast<long>(s), f)) = forces[s];
    return loads;
}

Eigen::VectorXd torque_loads(const std::vector<double>& torques) {
    Eigen::VectorXd loads = Eigen::VectorXd::Zero(3 * static_cast<long>(torques.size()));
    for (std::size_t s = 0; s < torques.size(); ++s)
        loads(freedom_index(static_cast<long>(s), Freedom::rotation)) = torques[s];
    return loads;
}

// Fi of the lateral force method at T1, and Mi = ei·Fi, ei the eccentricity
// times the extent across the action.
void add_accidental_torsion(DirectionResponse& d, const BuildingModel& b, const Spectrum& spectrum,
                            const ActionData& data) {
    // T1 and response must already be set in `d`. The modal analysis takes these static forces
    // too, for its torsion alone.
    d.torsion_forces = lateral_forces(spectrum, d.T1, data.heights, data.weights).forces;
    // The extent is picked by the axis of the action but measured across it, as that is the lever
    // arm: eccentricity 0.05, extent 20 and a force of 100 give a torque of 100.
    const std::vector<double>& extent = data.extents[static_cast<std::size_t>(d.axis)];
    d.torques.clear();
    for (std::size_t s = 0; s < d.torsion_forces.size(); ++s)
        d.torques.push_back(data.eccentricity * extent[s] * d.torsion_forces[s]);
    d.torsion = response_quantities(b, static_displacements(b, torque_loads(d.torques)));
    // The torsion can act in either sense, so its magnitude is added to a response that is already
    // non-negative.
    d.with_torsion = d.response + d.torsion.cwiseAbs();
}

// Forces stay as they are; only entries for which is_displacement holds are scaled. It works on a
// copy, so with_torsion keeps the values before amplification.
void amplify(DirectionResponse& d, const ResponseLayout& layout, const Spectrum& spectrum) {
    d.amplification = ultimate(spectrum.state)
                          ? displacement_amplification(spectrum.code, spectrum.q, d.T1, spectrum.TC)
                          : 1.0;
    d.amplified = d.with_torsion;
    for (long i = 0; i < layout.size(); ++i)
        if (layout.is_displacement(i)) d.amplified(i) *= d.amplification;
}

}  // namespace

// The bounds repeat the offsets of the layout's index functions and must change with them. With 2
// storeys, entries 0 to 9 are displacements and drifts, 10 to 15 shears and torques, and from 16
// on come triples: 16 is a frame shear, 17 its drift, 18 its displacement.
bool ResponseLayout::is_displacement(long i) const {
    if (i < 5 * storeys) return true;          // floors' displacements and drifts
    if (i < 8 * storeys) return false;         // shears and torques
    return (i - 8 * storeys) % 3 != 0;         // a frame's drift and displacement, not its shear
}

ResponseLayout layout_of(const BuildingModel& b) {
    return {static_cast<long>(b.storeys.size()), static_cast<long>(b.frames.size())};
}

// The result is linear in `u` and keeps its signs, which lets the same function serve modes,
// static forces and torques.
Eigen::VectorXd response_quantities(const BuildingModel& b, const Eigen::VectorXd& u) {
    const ResponseLayout l = layout_of(b);
    const long n = l.storeys;
    Eigen::VectorXd r = Eigen::VectorXd::Zero(l.size());
    r.head(3 * n) = u;

    // Drifts at the centroid P of the floor above: the floor below moves rigidly.
    for (long s = 0; s < n; ++s) {
        const ModalStorey& above = b.storeys[static_cast<std::size_t>(s)];
        // The ground does not move, so the drift of the lowest storey is the floor's whole
        // displacement.
        double below_x = 0, below_y = 0;
        if (s > 0) {
            const ModalStorey& below = b.storeys[static_cast<std::size_t>(s - 1)];
            const double rotation = u(freedom_index(s - 1, Freedom::rotation));
            // Centroids may be offset between floors, and a plain difference of dx would then
            // count rotation as drift. With centroids at y = 6 above and y = 4 below, a rotation
            // of 0.001 below takes 0.002 off dx.
            below_x = u(freedom_index(s - 1, Freedom::dx)) - (above.centre_y - below.centre_y) * rotation;
            below_y = u(freedom_index(s - 1, Freedom::dy)) + (above.centre_x - below.centre_x) * rotation;
        }
        r(l.drift(s, Axis::x)) = u(freedom_index(s, Freedom::dx)) - below_x;
        r(l.drift(s, Axis::y)) = u(freedom_index(s, Freedom::dy)) - below_y;
    }

    // Storey shears and torques from the floor forces K·u: the torque of storey s
    // is about the centroid of floor s.
    const Eigen::VectorXd forces = building_stiffness(b) * u;
    for (long s = 0; s < n; ++s) {
        const ModalStorey& at = b.storeys[static_cast<std::size_t>(s)];
        double vx = 0, vy = 0, torque = 0;
        // A storey carries the forces of its own floor and of those above it.
        for (long j = s; j < n; ++j) {
            const ModalStorey& st = b.storeys[static_cast<std::size_t>(j)];
            const double fx = forces(freedom_index(j, Freedom::dx)), fy = forces(freedom_index(j, Freedom::dy));
            vx += fx;
            vy += fy;
            // Forces applied at another floor's centroid are moved to this one: 10 along y, acting
            // 2 m further along x, adds 20 to the torque.
            torque += forces(freedom_index(j, Freedom::rotation)) + (st.centre_x - at.centre_x) * fy -
                      (st.centre_y - at.centre_y) * fx;
        }
        r(l.shear(s, Axis::x)) = vx;
        r(l.shear(s, Axis::y)) = vy;
        r(l.torque(s)) = torque;
    }

    // Each frame: its sway, its forces K_f·sway, its storey shears and drifts.
    for (long f = 0; f < l.frames; ++f) {
        const ModalFrame& frame = b.frames[static_cast<std::size_t>(f)];
        Eigen::VectorXd sway(n);
        for (long s = 0; s < n; ++s) sway(s) = frame_sway(frame, b.storeys[static_cast<std::size_t>(s)], u, s);
        const Eigen::VectorXd frame_forces = frame.lateral_stiffness * sway;
        double shear = 0;
        // Running from the top down lets the shear accumulate: floor forces of 10 below and 20
        // above give 20 in the upper storey and 30 in the lower.
        for (long s = n - 1; s >= 0; --s) {
            shear += frame_forces(s);
            r(l.frame_shear(f, s)) = shear;
            r(l.frame_drift(f, s)) = sway(s) - (s > 0 ? sway(s - 1) : 0.0);
            r(l.frame_displacement(f, s)) = sway(s);
        }
    }
    return r;
}

Eigen::VectorXd static_displacements(const BuildingModel& b, const Eigen::VectorXd& loads) {
    // LDLT reads one triangle of the matrix, so the stiffness has to be symmetric.
    return building_stiffness(b).ldlt().solve(loads);
}

Eigen::VectorXd mode_displacements(const Mode& mode, Axis a, double Sd) {
    const double gamma = a == Axis::x ? mode.participation.x : mode.participation.y;
    const double factor = gamma * Sd * gravity / mode.omega_squared;   // Γ·Sd·g/ω²
    Eigen::VectorXd u(3 * static_cast<long>(mode.shape.size()));
    for (std::size_t s = 0; s < mode.shape.size(); ++s) {
        const long i = static_cast<long>(s);
        u(freedom_index(i, Freedom::dx)) = factor * mode.shape[s].dx;
        u(freedom_index(i, Freedom::dy)) = factor * mode.shape[s].dy;
        u(freedom_index(i, Freedom::rotation)) = factor * mode.shape[s].rotation;
    }
    return u;
}

// Equal periods give exactly 1, while β = 0.5 with ξ = 0.05 gives about 0.018. ξ must be above
// zero, or equal periods lead to 0/0.
double cqc_correlation(double Ti, double Tj, double xi) {
    const double beta = Tj / Ti;
    const double xi2 = xi * xi;
    return 8 * xi2 * std::pow(beta, 1.5) / ((1 + beta) * ((1 - beta) * (1 - beta) + 4 * xi2 * beta));
}

// The modal vectors must be signed, for the cross terms can cancel: 3 and −3 at equal periods
// combine to 0, whereas 3 and 4 at well separated periods give about 5. No modes give an empty
// vector.
Eigen::VectorXd cqc(const std::vector<Eigen::VectorXd>& modal, const std::vector<double>& periods, double xi) {
    if (modal.empty()) return {};
    Eigen::VectorXd sum = Eigen::VectorXd::Zero(modal.front().size());
    for (std::size_t i = 0; i < modal.size(); ++i)
        for (std::size_t j = 0; j < modal.size(); ++j)
            sum += cqc_correlation(periods[i], periods[j], xi) * modal[i].cwiseProduct(modal[j]);
    return sum.cwiseMax(0.0).cwiseSqrt();
}

// For 10 and −4 the two sums are 11.2 and 7, so the result is 11.2.
Eigen::VectorXd combine_directions(const Eigen::VectorXd& ex, const Eigen::VectorXd& ey) {
    const Eigen::VectorXd x = ex.cwiseAbs(), y = ey.cwiseAbs();
    return (x + 0.30 * y).cwiseMax(0.30 * x + y);
}

double displacement_amplification(Code code, double q, double T1, double TC) {
    if (code == Code::ec8) return q;
    // With q = 3 and TC = 0.5, a T1 of 0.25 gives 5; a T1 of 0.05 would give 21 and is held to 5q
    // − 4 = 11.
    const double mu = T1 >= TC ? q : 1 + (q - 1) * TC / T1;
    return std::min(mu, 5 * q - 4);
}

double fundamental_period(const std::vector<Mode>& modes, Axis a) {
    std::size_t best = 0;
    for (std::size_t j = 1; j < modes.size(); ++j) {
        const double ratio = a == Axis::x ? modes[j].mass_ratio.x : modes[j].mass_ratio.y;
        const double largest = a == Axis::x ? modes[best].mass_ratio.x : modes[best].mass_ratio.y;
        // The strict comparison keeps the earliest of equal modes.
        if (ratio > largest) best = j;
    }
    return modes.empty() ? 0.0 : modes[best].period;
}

SpectrumResponse modal_response(const BuildingModel& b, const std::vector<Mode>& modes, long modes_used,
                                const Spectrum& spectrum, double damping, const ActionData& data) {
    const ResponseLayout layout = layout_of(b);
    SpectrumResponse r;
    r.state = spectrum.state;
    for (Axis a : {Axis::x, Axis::y}) {
        DirectionResponse& d = r.directions[static_cast<std::size_t>(a)];
        d.axis = a;
        // The search covers the whole list, not just the first modes_used.
        d.T1 = fundamental_period(modes, a);
        std::vector<double> periods;
        // modes_used must not exceed the size of the list. Sd, modes and periods grow together, so
        // the same index means the same mode in each.
        for (long j = 0; j < modes_used; ++j) {
            const Mode& mode = modes[static_cast<std::size_t>(j)];
            d.Sd.push_back(design(spectrum, mode.period));
            d.modes.push_back(response_quantities(b, mode_displacements(mode, a, d.Sd.back())));
            periods.push_back(mode.period);
        }
        d.response = cqc(d.modes, periods, damping / 100);
        add_accidental_torsion(d, b, spectrum, data);
        amplify(d, layout, spectrum);
    }
    return r;
}

SpectrumResponse static_response(const BuildingModel& b, const Spectrum& spectrum, const std::array<double, 2>& T1,
                                 const ActionData& data) {
    const ResponseLayout layout = layout_of(b);
    SpectrumResponse r;
    r.state = spectrum.state;
    for (Axis a : {Axis::x, Axis::y}) {
        DirectionResponse& d = r.directions[static_cast<std::size_t>(a)];
        d.axis = a;
        d.T1 = T1[static_cast<std::size_t>(a)];
        const std::vector<double> forces = lateral_forces(spectrum, d.T1, data.heights, data.weights).forces;
        // The static effect is stored as a single mode, so readers of `modes` find the signed
        // response in the same place for both analyses.
        d.modes = {response_quantities(b, static_displacements(b, translation_loads(forces, a)))};
        d.response = d.modes.front().cwiseAbs();
        add_accidental_torsion(d, b, spectrum, data);
        amplify(d, layout, spectrum);
    }
    return r;
}

}  // namespace sisma
