// The relaxation against physics: the slope-deflection equations of a portal in
// closed form, symmetry, independence from the order of the frames, and a direct
// double-precision solution of the equations; and the sweep cap as an outcome.
#include "relaxation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <cmath>
#include <vector>

#include "building_data.h"
#include "core/errors.h"
#include "tests/extended_relaxation.h"
#include "testing/dense_solve.h"
#include "solved_case.h"

namespace {

using dulik::Building;
using dulik::LoadCase;
using dulik::Solution;
using dulik_test::BuildingData;
using dulik_test::FrameData;

const double tolerance = 0.0005;  // technical units: tm and t

// One bay, one storey, one frame: E = 3e6 t/m2, columns 0.40 x 0.40, h = 3 m, beam
// 0.30 x 0.60, L = 5 m, a force F = 10 t on the floor at the frame's line.
TEST(DulikPhysics, PortalUnderHorizontalForceMatchesTheSlopeDeflectionSolution) {
    // Only the bay, the distance and the span are set here; the storey height and the sections
    // come from the defaults of BuildingData, which must stay equal to the numbers used in the
    // closed form below.
    BuildingData portal;
    portal.frames = {FrameData{{1, 2}, 0, {5}}};
    const double f = 10;
    auto r = dulik_test::solve(portal.text(), dulik_test::floor_force_case({{2.5f, 0, 10, 0, 0}}));
    const Solution& s = *r.s;
    const dulik::MemberActions& actions = *r.a;

    const double e = 3e6, h = 3, l = 5;
    const double kc = e * 0.4 * std::pow(0.4, 3) / 12 / h, kb = e * 0.3 * std::pow(0.6, 3) / 12 / l;
    // Antisymmetric sway, equal node rotations phi:
    //   node:   4 (kc + kb) phi + 2 kb phi - 6 kc delta / h = 0
    //   storey: 12 (2 kc / h^2) delta - 6 (2 kc phi) / h = F
    const double a = 6 * kc / (h * (4 * kc + 6 * kb));
    // Putting phi = a delta into the storey equation leaves delta as its one unknown. With kc =
    // 2133.3 and kb = 3240, a = 0.1525, so delta = 10 / (5688.9 - 1301.6) = 0.00228 m and phi =
    // 0.000348.
    const double delta = f / (24 * kc / (h * h) - 12 * kc * a / h);
    const double phi = a * delta;

    EXPECT_NEAR(s.frame_drift(1, 1), delta, 1e-4 * delta);
    EXPECT_NEAR(s.node_rotation(1, 1), phi, 1e-3 * phi);
    EXPECT_NEAR(s.node_rotation(2, 1), phi, 1e-3 * phi);
    // The moments come to 6.76 at the top and -8.24 at the foot. Their magnitudes add up to 15 tm,
    // which is the shear of 5 t in one column times the height of 3 m.
    const double top = -(4 * phi - 6 * delta / h) * kc, bottom = (2 * phi - 6 * delta / h) * kc;
    EXPECT_NEAR(actions.column_moment_top(1, 1), top, 1e-3 * std::fabs(top));
    EXPECT_NEAR(actions.column_moment_bottom(1, 1), bottom, 1e-3 * std::fabs(bottom));
    // The last sweep leaves the storey equation once its imbalance is within the tolerance, so the
    // two shears need to balance the force only that closely.
    EXPECT_NEAR(actions.column_shear(1, 1) + actions.column_shear(2, 1), f, tolerance);
    EXPECT_NEAR(actions.column_shear(1, 1), f / 2, 1e-3);
    // Overturning pulls one column as much as it pushes the other, to the last bit; the next check
    // keeps two zeros from passing.
    EXPECT_EQ(actions.column_axial(1, 1), -actions.column_axial(2, 1));
    EXPECT_NE(actions.column_axial(1, 1), 0.0f);
    // The stiffness centre of a single frame lies on its own line, where the force acts, so there
    // is no torque and the rotation keeps its starting 0.
    EXPECT_EQ(s.storey_rotation(1), 0.0f);
}

TEST(DulikPhysics, ForceOnTheAxisOfSymmetryGivesNoRotation) {
    // Two equal y frames at x = 0 and x = 10, forces along y at x = 5.
    auto r = dulik_test::solve_case(dulik_test::example("simmetrico_due_piani.dat"), 2);
    // The comparisons are exact because a movement starts at 0 and is written only when its
    // imbalance exceeds the tolerance. With the rotation still 0, arm times rotation vanishes and
    // both y frames drift by the same storey_uy.
    for (long i = 1; i <= 2; ++i) {
        EXPECT_EQ(r.s->storey_rotation(i), 0.0f);
        EXPECT_EQ(r.s->frame_drift(3, i), r.s->frame_drift(4, i));
        // Without a real drift along y the equalities above would hold for an unloaded building
        // too.
        EXPECT_GT(r.s->frame_drift(3, i), 0.0f);
        EXPECT_EQ(r.s->frame_drift(1, i), 0.0f);
    }
}

// Three x frames of different lengths and two y frames, in the given order.
BuildingData mixed_building(bool reversed) {
    BuildingData b;
    b.nx = 3;
    b.ny = 2;
    b.heights_top_down = {3.0f, 3.0f, 3.5f};
    // Columns 1, 4, 5 and 8 stand in an x frame and in a y frame, so 8 columns give 12 column
    // entries. Frames {8} and {4} have one column and no span, which covers nodes without beams.
    std::vector<FrameData> x = {FrameData{{1, 2, 3, 4}, 0, {4.5f, 4.5f, 3}}, FrameData{{5, 6, 7}, 5, {4.5f, 4.5f}},
                                FrameData{{8}, 10, {}}};
    std::vector<FrameData> y = {FrameData{{1, 5, 8}, 0, {5, 5}}, FrameData{{4}, 12, {}}};
    // Each direction is reversed by itself, because frames are told apart by position: the first
    // nx are the x frames and the y frames must follow them.
    if (reversed) {
        std::reverse(x.begin(), x.end());
        std::reverse(y.begin(), y.end());
    }
    b.frames = x;
    b.frames.insert(b.frames.end(), y.begin(), y.end());
    return b;
}

std::string eccentric_loads(const BuildingData& b) {
    std::string loads = "1, 0, 1\r\n";
    // One equal load per span and floor, 7 spans by 3 floors, so the same text fits either order
    // of the frames. Writing k + 1 < size() avoids the wrap that size() - 1 would give for an
    // empty list.
    for (int i = 0; i < 3; ++i)
        for (const auto& f : b.frames)
            for (std::size_t k = 0; k + 1 < f.columns.size(); ++k) loads += "2.5\r\n";
    loads += "6.5, 5.5, 8, 3, 1\r\n" "6.5, 5.5, 5, 2, 0\r\n" "6.5, 5.5, 2.5, 1, 0\r\n";
    return loads;
}

TEST(DulikPhysics, ResultDoesNotDependOnTheOrderOfTheFrames) {
    BuildingData forward = mixed_building(false), backward = mixed_building(true);
    auto a = dulik_test::solve(forward.text(), eccentric_loads(forward));
    auto z = dulik_test::solve(backward.text(), eccentric_loads(backward));
    const long mirror[] = {0, 3, 2, 1, 5, 4};  // frame t of one order is frame mirror[t] of the other
    for (long i = 1; i <= 3; ++i) {
        // The sums over the frames are added in another order, so the two runs round differently
        // and agree closely, not bit for bit.
        EXPECT_NEAR(a.s->storey_rotation(i), z.s->storey_rotation(i), 1e-3 * std::fabs(a.s->storey_rotation(i)));
        for (long t = 1; t <= 5; ++t) {
            const double u = a.s->frame_drift(t, i), v = z.s->frame_drift(mirror[t], i);
            // The small absolute term keeps the bound from shrinking to nothing for a drift near
            // zero.
            EXPECT_NEAR(u, v, 1e-3 * std::fabs(u) + 1e-7) << "telaio " << t << " piano " << i;
        }
    }
}

// The same equations assembled and solved directly in double precision: unknowns
// the node rotations, then per storey u_x, u_y and the rotation about the stiffness
// centre; stiffness, centres and torques computed here from the raw data.
struct DirectSolution {
    std::vector<double> phi;                // by (k, i)
    std::vector<double> ux, uy, theta;      // by i
    std::vector<std::vector<double>> displacement;  // floor displacement by (t, i)
};

DirectSolution direct_solution(const Building& b, const LoadCase& lc) {
    const long n_nodes = b.column_entries * b.storeys, storeys = b.storeys;
    const long n = n_nodes + 3 * storeys;
    // Node rotations come first, floor by floor, then three movements per storey. With 12 entries
    // and 3 storeys, node(1, 2) is 12, sx(1) is 36, sx(2) is 39 and n is 45.
    auto node = [&](long k, long i) { return (i - 1) * b.column_entries + (k - 1); };
    auto sx = [&](long i) { return n_nodes + 3 * (i - 1); };
    const double e = b.e_modulus;
    auto inertia = [&](float type) {
        // Section numbers are stored as floats, so they are rounded before they serve as an index.
        const long s = std::lround(type);
        return double(b.section_b(s)) * std::pow(double(b.section_h(s)), 3) / 12;
    };
    auto kc = [&](long k, long i) { return e * inertia(b.column_section(k, i)) / b.storey_height(i); };
    auto kb = [&](long k, long i) { return e * inertia(b.beam_section(k, i)) / b.span_length(k); };
    // The factor 12 of the sway stiffness is left out: it cancels in the centres, the only place
    // where this sum is used.
    auto frame_k = [&](long t, long i) {
        double sum = 0;
        for (long k = b.first_entry(t); k <= b.last_entry(t); ++k) sum += kc(k, i) / std::pow(b.storey_height(i), 2);
        return sum;
    };
    std::vector<double> cx(storeys + 1), cy(storeys + 1);
    std::vector<std::vector<double>> arm(b.frames + 1, std::vector<double>(storeys + 1));
    // A centre is the mean distance of the frames of one direction, weighted by stiffness. For x
    // frames at 0, 5 and 10 with 4, 3 and 1 equal columns, cy = 25 / 8 = 3.125 and the arms are
    // -3.125, 1.875 and 6.875. A direction without stiffness takes 0.
    for (long i = 1; i <= storeys; ++i) {
        double s = 0, d = 0;
        for (long t = 1; t <= b.nx; ++t) s += frame_k(t, i), d += frame_k(t, i) * b.frame_distance(t);
        cy[i] = s != 0 ? d / s : 0;
        s = d = 0;
        for (long t = b.nx + 1; t <= b.frames; ++t) s += frame_k(t, i), d += frame_k(t, i) * b.frame_distance(t);
        cx[i] = s != 0 ? d / s : 0;
        // The arms have opposite signs in the two directions, so that arm times rotation is the
        // drift along the frame in both; the torque below must follow the same sign.
        for (long t = 1; t <= b.frames; ++t)
            arm[t][i] = b.is_x_frame(t) ? b.frame_distance(t) - cy[i] : cx[i] - b.frame_distance(t);
    }
    telai::testing::DenseMatrix matrix(n, std::vector<double>(n, 0.0));
    std::vector<double> rhs(n, 0.0);
    // delta(t, i) = arm theta + u: add c * delta(t, i) to row r.
    auto add_drift = [&](long r, long t, long i, double c) {
        matrix[r][sx(i) + (b.is_x_frame(t) ? 0 : 1)] += c;
        matrix[r][sx(i) + 2] += c * arm[t][i];
    };
    for (long i = 1; i <= storeys; ++i) {
        const double h = b.storey_height(i);
        double fx = 0, fy = 0, torque = 0;
        // Storey i carries the forces of its own floor and of all floors above. The torque is
        // summed afresh for each storey, since the arms refer to the centre of that storey.
        for (long j = i; j <= storeys; ++j) {
            fx += lc.floor_fx(j), fy += lc.floor_fy(j);
            torque += (lc.floor_point_y(j) - cy[i]) * lc.floor_fx(j) - (lc.floor_point_x(j) - cx[i]) * lc.floor_fy(j) +
                      lc.floor_moment(j);
        }
        rhs[sx(i)] = fx, rhs[sx(i) + 1] = fy, rhs[sx(i) + 2] = torque;
        for (long t = 1; t <= b.frames; ++t) {
            const long c = b.frame_columns(t);
            for (long j = 1; j <= c; ++j) {
                const long k = b.frame_offset(t) + j, r = node(k, i);
                // Here s gathers the stiffness of the members that meet at the node; it goes on
                // the diagonal as 4 s once all of them are added.
                double s = kc(k, i);
                rhs[r] = lc.node_moment(k, i);
                // The fixed-end moment q l^2 / 12 is subtracted for the span on the left and added
                // for the one on the right. Between two spans of 4.5 m under 2.5 the parts of 4.22
                // cancel and only the node moment is left.
                if (j > 1) {
                    s += kb(k - 1, i);
                    matrix[r][node(k - 1, i)] += 2 * kb(k - 1, i);
                    const double l = b.span_length(k - 1);
                    rhs[r] -= lc.beam_load(k - 1, i) * l * l / 12;
                }
                if (j < c) {
                    s += kb(k, i);
                    matrix[r][node(k + 1, i)] += 2 * kb(k, i);
                    const double l = b.span_length(k);
                    rhs[r] += lc.beam_load(k, i) * l * l / 12;
                }
                // On the first storey there is no term for the foot, whose rotation is held at 0.
                if (i > 1) matrix[r][node(k, i - 1)] += 2 * kc(k, i);
                // The drift is an unknown here, so its term stands on the left with a minus sign,
                // where update_node adds it to the right-hand side.
                add_drift(r, t, i, -6 * kc(k, i) / h);
                // The column above belongs to the next storey and takes the stiffness, height and
                // drift of that storey.
                if (i < storeys) {
                    s += kc(k, i + 1);
                    matrix[r][node(k, i + 1)] += 2 * kc(k, i + 1);
                    add_drift(r, t, i + 1, -6 * kc(k, i + 1) / b.storey_height(i + 1));
                }
                matrix[r][r] += 4 * s;
                // Column shear 12 K delta / h^2 - 6 K (phi + phi below) / h, into the
                // storey equations of its direction and of the rotation.
                const long row = sx(i) + (b.is_x_frame(t) ? 0 : 1);
                // Each column shear enters two equations: with weight 1 in the one of its
                // direction and with the frame's arm in the one of the rotation. The two rows are
                // always distinct.
                for (long q : {row, sx(i) + 2}) {
                    const double w = q == row ? 1 : arm[t][i];
                    add_drift(q, t, i, w * 12 * kc(k, i) / (h * h));
                    matrix[q][r] -= w * 6 * kc(k, i) / h;
                    if (i > 1) matrix[q][node(k, i - 1)] -= w * 6 * kc(k, i) / h;
                }
            }
        }
    }
    // A node with no members stays at 0 (no equation); give it a unit diagonal.
    for (long r = 0; r < n; ++r)
        if (matrix[r][r] == 0) matrix[r][r] = 1;
    const std::vector<double> v = telai::testing::dense_solve(matrix, rhs);
    if (v.empty()) return {};  // singular
    DirectSolution d;
    d.phi.assign(v.begin(), v.begin() + n_nodes);
    // Index 0 is the ground and stays at 0, so that each floor can add its own drift to the
    // displacement of the floor below: drifts of 2 and 3 mm give 2 and 5 mm.
    d.displacement.assign(b.frames + 1, std::vector<double>(storeys + 1, 0.0));
    for (long t = 1; t <= b.frames; ++t)
        for (long i = 1; i <= storeys; ++i) {
            const double u = v[sx(i) + (b.is_x_frame(t) ? 0 : 1)];
            d.displacement[t][i] = d.displacement[t][i - 1] + arm[t][i] * v[sx(i) + 2] + u;
        }
    for (long i = 1; i <= storeys; ++i) d.theta.push_back(v[sx(i) + 2]);
    return d;
}

TEST(DulikPhysics, RelaxationAgreesWithADirectSolutionOfTheEquations) {
    const std::string five = dulik_test::example("cinque_piani_eccentrico.dat");
    for (long n : {1, 2}) {
        auto r = dulik_test::solve_case(five, n);
        const Building& b = *r.b;
        DirectSolution d = direct_solution(b, *r.lc);
        ASSERT_FALSE(d.phi.empty()) << "singular system";
        // The largest displacement sets the scale of the allowed error, since a relative error
        // would be too strict for frames that hardly move. The check that follows makes sure that
        // this scale is not itself close to zero.
        double largest = 0;
        for (long t = 1; t <= b.frames; ++t)
            for (long i = 1; i <= b.storeys; ++i) largest = std::max(largest, std::fabs(d.displacement[t][i]));
        ASSERT_GT(largest, 1e-3);
        // The frame drifts are compared with displacements summed from the ground, so solve_case
        // must already have turned the storey drifts left by solve_relaxation into such sums.
        for (long t = 1; t <= b.frames; ++t)
            for (long i = 1; i <= b.storeys; ++i)
                EXPECT_NEAR(r.s->frame_drift(t, i), d.displacement[t][i], 1e-4 * largest)
                    << "caso " << n << " telaio " << t << " impalcato " << i;
        double largest_phi = 0;
        for (double p : d.phi) largest_phi = std::max(largest_phi, std::fabs(p));
        for (long i = 1; i <= b.storeys; ++i)
            for (long k = 1; k <= b.column_entries; ++k)
                EXPECT_NEAR(r.s->node_rotation(k, i), d.phi[(i - 1) * b.column_entries + (k - 1)], 2e-4 * largest_phi)
                    << "caso " << n << " nodo " << k << " piano " << i;
    }
}

TEST(DulikRelaxation, SweepCapEndsTheRelaxationWithItsOutcome) {
    // The cap itself is a million sweeps; a loaded portal needs more than two.
    BuildingData portal;
    portal.frames = {FrameData{{1, 2}, 0, {5}}};
    dulik_test::Solved r;
    // Building and load case are one text read in sequence: the building first, then the case,
    // then the load terms that the relaxation needs.
    dulik_test::read_building(portal.text() + dulik_test::floor_force_case({{2.5f, 0, 10, 0, 0}}), r);
    dulik::read_load_case(*r.b, r.settings, *r.lc);
    dulik::compute_load_terms(*r.b, *r.lc);
    dulik::Settings capped_settings = r.settings;
    capped_settings.sweep_cap = 2;
    const dulik::RelaxationOutcome capped = dulik::solve_relaxation(*r.b, *r.lc, capped_settings, *r.s);
    EXPECT_EQ(capped.result, dulik::RelaxationOutcome::Result::no_convergence);
    // The cap is tested before a sweep is counted, so a cap of 2 allows two complete sweeps and
    // stops ahead of the third.
    EXPECT_EQ(capped.sweeps, 2);
    // The same Solution can be used again because solve_relaxation sets all its values to 0 before
    // the first sweep.
    const dulik::RelaxationOutcome solved = dulik::solve_relaxation(*r.b, *r.lc, r.settings, *r.s);
    EXPECT_EQ(solved.result, dulik::RelaxationOutcome::Result::converged);
    EXPECT_GT(solved.sweeps, 2);
}

// The relaxation against the same sweeps in extended precision throughout
// (dulik::extended): the same outcome after the same sweeps, every rotation, drift
// and storey movement with the same bits, the same "Overflow". On buildings of
// random shape, sections and loads (from a few kilograms to loads near the largest
// floats on members a thousand times thinner, frames in one direction only under
// forces in both, low sweep caps), on the examples and on a row of houses whose
// relaxation cannot converge (tests/schiera_senza_convergenza.dat).
namespace same_bits {

// After an overflow the outcome keeps its defaults and bits stays empty, so two runs that both
// overflow compare equal whatever they had reached.
struct Relaxed {
    bool overflow = false;
    dulik::RelaxationOutcome outcome;
    std::vector<std::uint32_t> bits;
};

template <class Relax>
Relaxed relaxed(const Building& b, const LoadCase& lc, const dulik::Settings& settings, Relax relax) {
    Relaxed r;
    auto s = std::make_unique<Solution>();
    try {
        r.outcome = relax(b, lc, settings, *s);
    } catch (const telai::FatalError& e) {
        // Overflow is the one fatal error accepted as a result; a different message fails the
        // test.
        EXPECT_STREQ(e.what(), "Overflow");
        r.overflow = true;
        return r;
    }
    // Bit patterns are stricter than ==: they tell 0 from -0.
    auto keep = [&](float v) { r.bits.push_back(std::bit_cast<std::uint32_t>(v)); };
    // The loops start at 0 to take in the ground row and the entries at index 0, which no sweep
    // should write.
    for (long i = 0; i <= b.storeys; ++i) {
        keep(s->storey_ux(i));
        keep(s->storey_uy(i));
        keep(s->storey_rotation(i));
        for (long k = 0; k <= b.column_entries; ++k) keep(s->node_rotation(k, i));
        for (long t = 0; t <= b.frames; ++t) keep(s->frame_drift(t, i));
    }
    return r;
}

// Every load case of `text` relaxed both ways; the outcomes met, by kind.
void expect_same_bits(const std::string& text, const dulik::Settings& settings, std::map<int, long>& kinds,
                      const std::string& what) {
    dulik_test::Solved r;
    try {
        dulik_test::read_building(text, r);
    } catch (const telai::FatalError&) {
        return;   // stiffness beyond the floats, before any relaxation
    }
    // The cases are read from the shared input until it ends, so each pass must consume exactly
    // one case.
    for (long c = 1; !telai::at_end_of_data(); ++c) {
        r.lc->number = c;
        try {
            dulik::read_load_case(*r.b, r.settings, *r.lc);
            dulik::compute_load_terms(*r.b, *r.lc);
        } catch (const telai::FatalError&) {
            return;
        }
        // Reading uses the settings in r, while both relaxations get the caller's, which may hold
        // a low sweep cap.
        const Relaxed reference = relaxed(*r.b, *r.lc, settings, dulik::extended::solve_relaxation);
        const Relaxed fast = relaxed(*r.b, *r.lc, settings, dulik::solve_relaxation);
        // An ASSERT leaves only this function, so a caller that loops has to look at
        // HasFatalFailure to stop.
        ASSERT_EQ(fast.overflow, reference.overflow) << what << " caso " << c;
        ASSERT_EQ(fast.outcome.result, reference.outcome.result) << what << " caso " << c;
        ASSERT_EQ(fast.outcome.movement, reference.outcome.movement) << what << " caso " << c;
        ASSERT_EQ(fast.outcome.storey, reference.outcome.storey) << what << " caso " << c;
        ASSERT_EQ(fast.outcome.sweeps, reference.outcome.sweeps) << what << " caso " << c;
        ASSERT_EQ(fast.outcome.period, reference.outcome.period) << what << " caso " << c;
        ASSERT_EQ(fast.bits, reference.bits) << what << " caso " << c;
        // Overflow is counted under -1, a key that no Result value takes.
        kinds[reference.overflow ? -1 : static_cast<int>(reference.outcome.result)] += 1;
    }
}

// Writes a building and its load cases as input text, in the order in which they are read.
std::string random_building(std::mt19937& gen) {
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(gen); };
    auto count = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(gen); };
    // Seven digits may not give back the same float, which does no harm: both relaxations start
    // from the values read from the text.
    auto num = [](float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.7g", static_cast<double>(v));
        return std::string(text);
    };
    // At least one x frame is made but possibly no y frame, so that forces along y can meet a
    // storey without stiffness.
    const int nx = count(1, 4), ny = count(0, 3), frames = nx + ny, storeys = count(1, 5);
    const bool toward_overflow = count(1, 10) == 1;
    // Inertia goes with b h^3, so a size of 0.001 divides it by 1e12. A load of 1e28 then moves
    // these members as 1e40 would move full-size ones, beyond the largest float, about 3.4e38.
    const float size = toward_overflow ? 0.001f : 1.0f;
    std::vector<int> columns(static_cast<std::size_t>(frames));
    for (int& c : columns) c = count(2, 5);
    std::string d = "\"EDIFICIO A CASO\"\r\n" + std::to_string(nx) + ", " + std::to_string(ny) + ", " +
                    std::to_string(storeys) + ", 3\r\n";
    auto row = [&](int n, auto value) {
        for (int k = 1; k <= n; ++k) d += value(k) + (k < n ? ", " : "\r\n");
    };
    int entries = 0, spans = 0;
    for (int t = 0; t < frames; ++t) {
        // Numbers differ from frame to frame (the second column of the third frame is 302), so no
        // column is shared; a 0 closes each list.
        for (int k = 1; k <= columns[static_cast<std::size_t>(t)]; ++k) d += std::to_string(100 * (t + 1) + k) + ", ";
        d += "0\r\n";
        entries += columns[static_cast<std::size_t>(t)];
        spans += columns[static_cast<std::size_t>(t)] - 1;
    }
    row(storeys, [&](int) { return num(uniform(2.6f, 4.5f)); });
    row(frames, [&](int) { return num(uniform(-10.0f, 30.0f)); });
    for (int t = 0; t < frames; ++t) row(columns[static_cast<std::size_t>(t)] - 1, [&](int) { return num(uniform(2.5f, 8.0f)); });
    d += "300000\r\n";
    for (int k = 0; k < 3; ++k) d += num(size * uniform(0.2f, 0.6f)) + ", " + num(size * uniform(0.2f, 0.8f)) + "\r\n";
    for (int floor = 1; floor <= storeys; ++floor) row(spans, [&](int) { return std::to_string(count(1, 3)); });
    for (int storey = 1; storey <= storeys; ++storey) row(entries, [&](int) { return std::to_string(count(1, 3)); });
    for (int c = count(1, 3); c > 0; --c) {
        const float scale = std::pow(10.0f, toward_overflow ? uniform(28.0f, 37.0f) : uniform(-3.0f, 7.0f));
        d += "1, 1, 1\r\n";
        for (int floor = 1; floor <= storeys; ++floor) row(spans, [&](int) { return num(scale * uniform(-0.5f, 2.0f)); });
        // About three node moments in four are 0.
        for (int floor = 1; floor <= storeys; ++floor)
            row(entries, [&](int) { return count(1, 4) == 1 ? num(scale * uniform(-1.0f, 1.0f)) : std::string("0"); });
        for (int floor = storeys; floor >= 1; --floor)
            d += num(uniform(0.0f, 20.0f)) + ", " + num(uniform(0.0f, 20.0f)) + ", " + num(scale * uniform(-1.0f, 1.0f)) +
                 ", " + num(count(1, 3) == 1 ? 0.0f : scale * uniform(-1.0f, 1.0f)) + ", " +
                 num(scale * uniform(-1.0f, 1.0f)) + "\r\n";
    }
    return d;
}

TEST(DulikRelaxation, SameBitsAsTheExtendedRelaxation) {
    using Result = dulik::RelaxationOutcome::Result;
    // The fixed seed repeats the same buildings from run to run with one toolchain; the
    // distributions may give others with another standard library.
    std::mt19937 gen(7);
    std::map<int, long> kinds;
    for (int n = 0; n < 400; ++n) {
        dulik::Settings settings;
        // One building in six gets a cap of 1 to 30 sweeps, to meet relaxations cut short.
        if (n % 6 == 5) settings.sweep_cap = std::uniform_int_distribution<long>(1, 30)(gen);
        expect_same_bits(random_building(gen), settings, kinds, "edificio " + std::to_string(n));
        if (HasFatalFailure()) return;
    }
    for (const char* name : {"cinque_piani_eccentrico.dat", "edificio_combinazioni.dat", "simmetrico_due_piani.dat"})
        expect_same_bits(dulik_test::example(name), dulik::Settings{}, kinds, name);
    expect_same_bits(telai::testing::read_file(telai::testing::source_path("dulik/tests/schiera_senza_convergenza.dat")),
                     dulik::Settings{}, kinds, "schiera_senza_convergenza.dat");
    // These counts show that every kind of ending was really met; equal bits alone would not
    // reveal a generator that had stopped producing one of them.
    EXPECT_GT(kinds[static_cast<int>(Result::converged)], 100);
    EXPECT_GT(kinds[static_cast<int>(Result::missing_stiffness)], 0);
    EXPECT_GT(kinds[static_cast<int>(Result::no_convergence)], 0);
    EXPECT_GT(kinds[static_cast<int>(Result::values_repeat)], 0);
    EXPECT_GT(kinds[-1], 0) << "no relaxation reached the overflow";
}

}  // namespace same_bits

}  // namespace
