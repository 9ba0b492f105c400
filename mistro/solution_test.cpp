// The stiffness terms, the relaxation and the member actions against closed forms,
// equilibrium, symmetry and a direct solution of the same equations.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "mistro.h"

namespace {

using namespace mistro;

// A rectangular section, width b and depth h in metres. The tests use {0, 0} for a member with no
// inertia.
struct Section {
    float b, h;
};

// A regular frame: equal storey heights and the given spans; every beam of type
// `beam_type`, every column of type `column_type` unless changed afterwards.
struct Model {
    // The three switches are off; the tests work in t, m and kg/cm2.
    Settings settings = settings_from_switches(false, false, false);
    FrameData frame;
    MemberTerms terms;
    // The tests set just the loads they need and count on the other entries being zero.
    LoadCase load;
    LoadTerms load_terms;
    Solution solution;
    MemberActions actions;

    // Fills the frame only. The terms are computed in solve(), so a test can still change
    // sections, heights and loads after construction, as long as it does so before solving.
    Model(long storeys, const std::vector<float>& spans, float storey_height, float modulus_kg_cm2,
          const std::vector<Section>& sections, long beam_type, long column_type) {
        frame.storey_count = storeys;
        frame.column_count = static_cast<long>(spans.size()) + 1;
        frame.section_type_count = static_cast<long>(sections.size());
        for (long i = 1; i <= frame.column_count; ++i) frame.column_label(i) = static_cast<float>(i);
        for (long j = 1; j <= storeys; ++j) {
            frame.storey_height(j) = storey_height;
            for (long i = 1; i <= frame.column_count; ++i) frame.column_height(i, j) = storey_height;
        }
        // The frame's tables count from 1 and the vectors from 0, hence the shift by one here and
        // for the sections.
        for (long i = 1; i <= frame.span_count(); ++i) frame.span_length(i) = spans[static_cast<std::size_t>(i - 1)];
        frame.modulus_as_read = modulus_kg_cm2;
        // 1 kg/cm2 is 10 t/m2, so 300000 kg/cm2 becomes the 3.0e6 t/m2 that the closed forms below
        // use.
        frame.elastic_modulus = modulus_kg_cm2 * 10.0f;
        for (long k = 1; k <= frame.section_type_count; ++k) {
            const Section& s = sections[static_cast<std::size_t>(k - 1)];
            frame.section_width(k) = s.b;
            frame.section_depth(k) = s.h;
            // b h^3 / 12: a 0.3 x 0.6 section gives 0.0054 m4.
            frame.section_inertia(k) = s.h * s.h * s.h * s.b / 12.0f;
        }
        for (long j = 1; j <= storeys; ++j) {
            for (long i = 1; i <= frame.span_count(); ++i) frame.beam_section(i, j) = static_cast<float>(beam_type);
            for (long i = 1; i <= frame.column_count; ++i)
                frame.column_section(i, j) = static_cast<float>(column_type);
        }
        load.number = 1;
    }

    // The order matters: the solver reads the member terms and the load terms, so both must be
    // computed from the current frame and loads first.
    void solve() {
        compute_member_terms(frame, terms);
        compute_load_terms(frame, load, load_terms);
        solve_load_case(frame, terms, load_terms, settings, 1, solution);
    }
    // The actions are derived from the rotations and drifts, so they can only follow the solve.
    // Tests that look at the solution alone call solve().
    void solve_and_act() {
        solve();
        compute_member_actions(frame, terms, load, solution, actions);
    }
    float phi(long i, long j) const { return solution.node_rotation(i, j); }
};

// Section types count from 1, so by default the first section of the list is the beams' and the
// second the columns'. A third one is used only where a test assigns it.
std::unique_ptr<Model> make(long storeys, const std::vector<float>& spans, float height,
                            const std::vector<Section>& sections, long beam_type = 1, long column_type = 2) {
    return std::make_unique<Model>(storeys, spans, height, 300000.0f, sections, beam_type, column_type);
}

TEST(MistroMemberTerms, StiffnessesAreEIOverLengthAndTheNodeSumsTheirMembers) {
    auto m = make(2, {6.0f, 4.0f}, 3.0f, {{0.3f, 0.6f}, {0.4f, 0.4f}});
    compute_member_terms(m->frame, m->terms);
    // 0.216 and 0.064 are the cubes of the depths 0.6 and 0.4. EI is then 16200 for the beams and
    // 6400 for the columns, in t m2.
    const double e = 3.0e6, ib = 0.3 * 0.216 / 12, ic = 0.4 * 0.064 / 12;
    // 16200 / 6 = 2700 for the first span; the second, 4 m long, gives 4050.
    EXPECT_NEAR(m->terms.beam_stiffness(1, 1), e * ib / 6, 1e-3);
    EXPECT_NEAR(m->terms.beam_stiffness(2, 2), e * ib / 4, 1e-3);
    EXPECT_NEAR(m->terms.column_stiffness(3, 2), e * ic / 3, 1e-3);
    // Inner node of the lower floor: column below, two beams, column above.
    EXPECT_NEAR(m->terms.node_stiffness_sum(2, 1), e * ic / 3 * 2 + e * ib / 6 + e * ib / 4, 0.01);
    // Corner node of the top floor: column below and one beam.
    EXPECT_NEAR(m->terms.node_stiffness_sum(3, 2), e * ic / 3 + e * ib / 4, 0.01);
    // Each column adds k / h^2, that is EI / h^3: three columns of 6400 / 27 make about 711.
    EXPECT_NEAR(m->terms.storey_lateral_sum(1), 3 * e * ic / 27, 1e-3);
}

TEST(MistroLoadTerms, FixedEndMomentsGoToBothNodesAndShearsAddFromTheTop) {
    auto m = make(3, {6.0f, 4.0f}, 3.0f, {{0.3f, 0.6f}, {0.4f, 0.4f}});
    m->load.beam_load(1, 2) = 2.0f;   // F = 36 * 2 / 12 = 6
    m->load.beam_load(2, 2) = 3.0f;   // F = 16 * 3 / 12 = 4
    m->load.node_moment(2, 2) = 1.5f;
    m->load.node_moment(3, 1) = -2.0f;  // a node with a moment only
    m->load.floor_force(3) = 5.0f;
    m->load.floor_force(2) = 3.0f;
    m->load.floor_force(1) = 1.0f;
    compute_load_terms(m->frame, m->load, m->load_terms);
    // A loaded beam adds +F to the node at its left end and -F to the node at its right end.
    EXPECT_FLOAT_EQ(m->load_terms.node_load(1, 2), 6.0f);
    // The inner node gets its own moment, -6 from the beam on its left and +4 from the one on its
    // right: -0.5 in all.
    EXPECT_FLOAT_EQ(m->load_terms.node_load(2, 2), 1.5f - 6.0f + 4.0f);
    EXPECT_FLOAT_EQ(m->load_terms.node_load(3, 2), -4.0f);
    EXPECT_FLOAT_EQ(m->load_terms.node_load(3, 1), -2.0f);
    // A storey carries the forces of its own floor and of those above: 5, then 5 + 3 = 8, then 8 +
    // 1 = 9.
    EXPECT_FLOAT_EQ(m->load_terms.storey_shear(3), 5.0f);
    EXPECT_FLOAT_EQ(m->load_terms.storey_shear(2), 8.0f);
    EXPECT_FLOAT_EQ(m->load_terms.storey_shear(1), 9.0f);
}

TEST(MistroRelaxation, ZeroLoadsNeedOneSweepAndGiveZeros) {
    auto m = make(2, {5.0f}, 3.0f, {{0.3f, 0.5f}, {0.3f, 0.3f}});
    m->solve();
    // The starting zeros already satisfy the equations, so the single sweep counted is the one
    // that finds nothing to change.
    EXPECT_EQ(m->solution.sweeps, 1);
    EXPECT_EQ(m->phi(1, 1), 0.0f);
    EXPECT_EQ(m->solution.storey_drift(2), 0.0f);
}

// Very stiff columns hold the beam ends almost fixed: M = -qL^2/12 at both ends.
TEST(MistroMemberActions, FixedEndedBeamHasEndMomentsQL2Over12AndShearsQLOver2) {
    // The 3 x 3 m columns are over ten thousand times stiffer than the beam, so the nodes hardly
    // rotate. The 1% tolerance on the moments covers what rotation is left.
    auto m = make(1, {6.0f}, 3.0f, {{0.2f, 0.4f}, {3.0f, 3.0f}});
    const float q = 4.0f, l = 6.0f;
    m->load.beam_load(1, 1) = q;
    m->solve_and_act();
    const float f = q * l * l / 12;  // 12 tm
    EXPECT_NEAR(m->actions.beam_moment_left(1, 1), -f, 0.01f * f);
    EXPECT_NEAR(m->actions.beam_moment_right(1, 1), -f, 0.01f * f);
    EXPECT_NEAR(m->actions.beam_shear_left(1, 1), q * l / 2, 0.01f);
    // The shear changes sign along the beam, from +12 t at the left end to -12 t at the right.
    EXPECT_NEAR(m->actions.beam_shear_right(1, 1), -q * l / 2, 0.01f);
    // Compression is negative. Each column takes half of the 24 t on the beam.
    EXPECT_NEAR(m->actions.column_axial_force(1, 1), -q * l / 2, 0.01f);
    EXPECT_NEAR(m->actions.column_axial_force(2, 1), -q * l / 2, 0.01f);
}

// A beam of zero inertia between two frames keeps only its fixed-end moments.
TEST(MistroMemberActions, ZeroInertiaBeamCarriesOnlyTheFixedEndMoments) {
    auto m = make(1, {5.0f, 6.0f, 5.0f}, 3.0f, {{0.3f, 0.5f}, {0.4f, 0.4f}, {0.0f, 0.0f}});
    m->frame.beam_section(2, 1) = 3.0f;
    m->load.beam_load(2, 1) = 2.0f;
    // The floor force makes the nodes at both ends of the span rotate, so the check below would
    // show any rotation leaking into the moments of the beam without stiffness.
    m->load.floor_force(1) = 10.0f;
    m->solve_and_act();
    // F = 2 * 36 / 12 = 6. The stiffness terms vanish, which allows a comparison to float
    // precision.
    EXPECT_FLOAT_EQ(m->actions.beam_moment_left(2, 1), -6.0f);
    EXPECT_FLOAT_EQ(m->actions.beam_moment_right(2, 1), -6.0f);
    // Both frames still move with the one rigid floor.
    EXPECT_GT(m->solution.storey_drift(1), 0.0f);
}

// Portal with equal columns k, beam kb, height h, force H. Antisymmetric load:
// equal rotations phi, so the node equation (4k + 6kb) phi = 6k d / h and the storey
// equation 24 k d / h^2 = H + 12 k phi / h give d and phi in closed form.
TEST(MistroRelaxation, PortalUnderHorizontalForceMatchesTheSlopeDeflectionSolution) {
    auto m = make(1, {6.0f}, 3.5f, {{0.3f, 0.6f}, {0.3f, 0.5f}});
    const double force = 10.0, h = 3.5;
    m->load.floor_force(1) = static_cast<float>(force);
    m->solve_and_act();
    // 0.125 and 0.216 are the cubes of the depths 0.5 and 0.6. This gives k = 2679 and kb = 2700.
    const double k = 3.0e6 * (0.3 * 0.125 / 12) / h, kb = 3.0e6 * (0.3 * 0.216 / 12) / 6;
    // The beam counts 6kb because its far end turns by the same angle: 4kb from the node's own
    // rotation and 2kb from the other's.
    const double a = 6 * k / (h * (4 * k + 6 * kb));  // phi = a d
    // Putting phi = a d into the storey equation leaves d alone. Here a is about 0.171 and d about
    // 0.0027 m.
    const double d = force / (24 * k / (h * h) - 12 * k * a / h);
    const double phi = a * d;
    EXPECT_NEAR(m->phi(1, 1), phi, 2e-3 * phi);
    EXPECT_NEAR(m->phi(2, 1), phi, 2e-3 * phi);
    EXPECT_NEAR(m->solution.storey_drift(1), d, 2e-3 * d);
    // The base does not rotate, so phi counts 4 at the top and 2 at the bottom. The moments are
    // about 7.51 and -9.99, and their difference over h, 17.5 / 3.5, is the 5 t of shear checked
    // below.
    const double top = -k * (4 * phi - 6 * d / h), bottom = k * (2 * phi - 6 * d / h);
    EXPECT_NEAR(m->actions.column_moment_top(1, 1), top, 0.01);
    EXPECT_NEAR(m->actions.column_moment_bottom(2, 1), bottom, 0.01);
    EXPECT_NEAR(m->actions.column_shear(1, 1), force / 2, 0.005);
    // The drift equation holds within the tolerance.
    const double residual = 12 * m->terms.storey_lateral_sum(1) * m->solution.storey_drift(1) -
                            (force + 6 * k / h * (m->phi(1, 1) + m->phi(2, 1)));
    EXPECT_LT(std::fabs(residual), 0.0005 * 4);
}

// The rotation at each node balances the end moments of its members and the
// applied moment; the column shears of each storey balance the storey shear.
void expect_equilibrium(const Model& m, double tol) {
    const FrameData& f = m.frame;
    const MemberActions& a = m.actions;
    for (long j = 1; j <= f.storey_count; ++j) {
        for (long i = 1; i <= f.column_count; ++i) {
            // Clockwise end moments on the members meeting at the node.
            double sum = -a.column_moment_top(i, j);
            // The two ends of a member are stored with opposite sense, so top and right-hand
            // moments enter with a minus, bottom and left-hand ones with a plus.
            if (j < f.storey_count) sum += a.column_moment_bottom(i, j + 1);
            if (i < f.column_count) sum += a.beam_moment_left(i, j);
            if (i > 1) sum -= a.beam_moment_right(i - 1, j);
            EXPECT_NEAR(sum, m.load.node_moment(i, j), tol) << "nodo " << i << " " << j;
        }
        double shear = 0, applied = 0;
        for (long i = 1; i <= f.column_count; ++i) shear += a.column_shear(i, j);
        // The columns of storey j resist the forces of floor j and of the floors above it.
        for (long k = j; k <= f.storey_count; ++k) applied += m.load.floor_force(k);
        EXPECT_NEAR(shear, applied, tol) << "piano " << j;
    }
    // Vertical equilibrium: the base axial forces carry every beam load.
    double base = 0, total = 0;
    for (long i = 1; i <= f.column_count; ++i) base += a.column_axial_force(i, 1);
    for (long j = 1; j <= f.storey_count; ++j)
        for (long i = 1; i <= f.span_count(); ++i) total += m.load.beam_load(i, j) * f.span_length(i);
    // Base forces are negative in compression, hence the change of sign. Beam loads are the sole
    // vertical loads in the sum.
    EXPECT_NEAR(-base, total, 0.01);
}

// An irregular frame: unequal spans, weaker columns at the top, one column of another height, a
// node moment and loads that vary with span and floor. With no symmetry left, a swapped index or
// sign shows up in the results.
std::unique_ptr<Model> three_bay_four_storeys() {
    auto m = make(4, {5.0f, 4.0f, 5.5f}, 3.2f, {{0.3f, 0.5f}, {0.4f, 0.4f}, {0.3f, 0.3f}});
    for (long i = 1; i <= 4; ++i) m->frame.column_section(i, 4) = 3.0f;
    m->frame.column_height(2, 1) = 4.0f;  // one taller column at the base
    for (long j = 1; j <= 4; ++j)
        for (long i = 1; i <= 3; ++i) m->load.beam_load(i, j) = 2.0f + static_cast<float>(i + j) * 0.5f;
    m->load.node_moment(4, 3) = 1.5f;
    // Forces of 2, 4, 6 and 8 t, so the lowest storey carries 20 t.
    for (long j = 1; j <= 4; ++j) m->load.floor_force(j) = 2.0f * static_cast<float>(j);
    return m;
}

TEST(MistroMemberActions, EveryNodeAndStoreyIsInEquilibrium) {
    auto m = three_bay_four_storeys();
    m->solve_and_act();
    expect_equilibrium(*m, 0.003);
}

TEST(MistroMemberActions, SymmetricFrameUnderSymmetricLoadsGivesMirroredActions) {
    // Spans, sections and loads mirror about the middle of the second span, and there is no floor
    // force, so the floors must stay in place.
    auto m = make(3, {5.0f, 4.0f, 5.0f}, 3.0f, {{0.3f, 0.5f}, {0.4f, 0.4f}});
    for (long j = 1; j <= 3; ++j) {
        m->load.beam_load(1, j) = m->load.beam_load(3, j) = 4.0f;
        m->load.beam_load(2, j) = 3.0f;
    }
    m->solve_and_act();
    const MemberActions& a = m->actions;
    for (long j = 1; j <= 3; ++j) {
        EXPECT_NEAR(a.floor_displacement(j), 0.0, 1e-5);
        // Mirrored nodes turn by equal and opposite angles.
        EXPECT_NEAR(m->phi(1, j), -m->phi(4, j), 1e-6);
        EXPECT_NEAR(m->phi(2, j), -m->phi(3, j), 1e-6);
        // In the mirror a beam's left end becomes a right end with the same sign, whereas the
        // column moments checked below change sign.
        EXPECT_NEAR(a.beam_moment_left(1, j), a.beam_moment_right(3, j), 0.005);
        EXPECT_NEAR(a.beam_moment_left(2, j), a.beam_moment_right(2, j), 0.005);
        // The end moments of the middle span are equal and add no shear, which leaves qL/2 = 3 * 4
        // / 2 = 6.
        EXPECT_NEAR(a.beam_shear_left(2, j), 6.0, 0.005);
        EXPECT_NEAR(a.column_axial_force(1, j), a.column_axial_force(4, j), 0.005);
        EXPECT_NEAR(a.column_moment_top(1, j), -a.column_moment_top(4, j), 0.005);
    }
    expect_equilibrium(*m, 0.003);
}

// Gaussian elimination with partial pivoting, in double precision.
std::vector<double> solve_dense(std::vector<std::vector<double>> a, std::vector<double> b) {
    const std::size_t n = b.size();
    for (std::size_t c = 0; c < n; ++c) {
        // The largest entry left in the column becomes the pivot, which keeps the factors at most
        // 1 in size and limits rounding error.
        std::size_t p = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[p][c])) p = r;
        std::swap(a[c], a[p]);
        std::swap(b[c], b[p]);
        for (std::size_t r = c + 1; r < n; ++r) {
            const double f = a[r][c] / a[c][c];
            // Columns before c are already zero in these rows, so the update can start at c.
            for (std::size_t k = c; k < n; ++k) a[r][k] -= f * a[c][k];
            b[r] -= f * b[c];
        }
    }
    std::vector<double> x(n);
    // Back substitution from the last unknown. The test comes before the decrement, so the
    // unsigned index runs from n - 1 to 0 and stops without wrapping.
    for (std::size_t c = n; c-- > 0;) {
        double s = b[c];
        for (std::size_t k = c + 1; k < n; ++k) s -= a[c][k] * x[k];
        x[c] = s / a[c][c];
    }
    return x;
}

// The node and storey equations assembled into one matrix from the same terms.
TEST(MistroRelaxation, AgreesWithADirectSolutionOfTheSameEquations) {
    auto m = three_bay_four_storeys();
    m->solve();
    const FrameData& f = m->frame;
    const MemberTerms& t = m->terms;
    const long nc = f.column_count, ns = f.storey_count;
    // One unknown per node and one per storey: 4 * 4 + 4 = 20 for this frame.
    const std::size_t n = static_cast<std::size_t>(nc * ns + ns);
    // Rotations come first, floor by floor, then the drifts: with 4 columns node (2, 3) is unknown
    // 9 and storey 1 is unknown 16.
    auto node = [&](long i, long j) { return static_cast<std::size_t>((j - 1) * nc + (i - 1)); };
    auto storey = [&](long j) { return static_cast<std::size_t>(nc * ns + j - 1); };
    std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
    std::vector<double> b(n, 0.0);
    for (long j = 1; j <= ns; ++j) {
        for (long i = 1; i <= nc; ++i) {
            const std::size_t r = node(i, j);
            const double kc = t.column_stiffness(i, j), h = f.column_height(i, j);
            a[r][r] = 4.0 * t.node_stiffness_sum(i, j);
            // The unknowns stand on the left here, so the drift terms are negative and the
            // neighbours' rotations positive.
            a[r][storey(j)] -= 6 * kc / h;
            // Below the first floor is the fixed base, whose rotation is zero and has no unknown.
            if (j > 1) a[r][node(i, j - 1)] += 2 * kc;
            if (j < ns) {
                // The column above brings its own stiffness and height, which may differ from
                // those of the column below.
                const double ka = t.column_stiffness(i, j + 1), ha = f.column_height(i, j + 1);
                a[r][storey(j + 1)] -= 6 * ka / ha;
                a[r][node(i, j + 1)] += 2 * ka;
            }
            if (i > 1) a[r][node(i - 1, j)] += 2 * t.beam_stiffness(i - 1, j);
            if (i < nc) a[r][node(i + 1, j)] += 2 * t.beam_stiffness(i, j);
            b[r] = m->load_terms.node_load(i, j);
        }
        const std::size_t r = storey(j);
        a[r][r] = 12.0 * t.storey_lateral_sum(j);
        for (long i = 1; i <= nc; ++i) {
            const double w = 6 * t.column_stiffness(i, j) / f.column_height(i, j);
            // These entries mirror the drift terms of the node rows, so the matrix is symmetric.
            a[r][node(i, j)] -= w;
            if (j > 1) a[r][node(i, j - 1)] -= w;
        }
        b[r] = m->load_terms.storey_shear(j);
    }
    const std::vector<double> exact = solve_dense(a, b);
    for (long j = 1; j <= ns; ++j) {
        const double d = exact[storey(j)];
        // The relaxation stores floats and stops at a tolerance, so the match is relative. The
        // rotations below also get a small absolute margin for values near zero.
        EXPECT_NEAR(m->solution.storey_drift(j), d, 1e-3 * std::fabs(d)) << "piano " << j;
        for (long i = 1; i <= nc; ++i) {
            const double p = exact[node(i, j)];
            EXPECT_NEAR(m->phi(i, j), p, 2e-3 * std::fabs(p) + 2e-7) << "nodo " << i << " " << j;
        }
    }
}

TEST(MistroFrames, ASpanWithoutBeamsInEveryFloorSeparatesTwoFrames) {
    // Five spans make six columns. Only the third span gets the section without inertia, on both
    // floors.
    auto m = make(2, {5.0f, 5.0f, 6.0f, 4.0f, 4.0f}, 3.0f, {{0.3f, 0.5f}, {0.4f, 0.4f}, {0.0f, 0.0f}});
    for (long j = 1; j <= 2; ++j) m->frame.beam_section(3, j) = 3.0f;
    Frames frames;
    find_frames(m->frame, frames);
    ASSERT_EQ(frames.frame_count, 2);
    // A frame is given by its last column: columns 1 to 3, then 4 to 6.
    EXPECT_EQ(frames.frame_end(1), 3);
    EXPECT_EQ(frames.frame_end(2), 6);

    // Zero inertia on one floor only: still one frame.
    m->frame.beam_section(3, 2) = 1.0f;
    // The same object is filled again, so the second search must replace the result of the first.
    find_frames(m->frame, frames);
    ASSERT_EQ(frames.frame_count, 1);
    EXPECT_EQ(frames.frame_end(1), 6);
}

TEST(MistroFrames, EveryColumnCanBeAFrameOfItsOwn) {
    // The largest number of columns allowed, with beams of zero inertia throughout: each span
    // separates, and there are as many frames as columns.
    std::vector<float> spans(max_columns - 1, 4.0f);
    auto m = make(1, spans, 3.0f, {{0.0f, 0.0f}, {0.4f, 0.4f}});
    Frames frames;
    find_frames(m->frame, frames);
    EXPECT_EQ(frames.frame_count, max_columns);
    EXPECT_EQ(frames.frame_end(max_columns), max_columns);
}

}  // namespace
