// The relaxation against closed forms, a direct solution of the same equations,
// and the outcomes of the load cases it cannot solve.
#include "relaxation.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <functional>
#include <vector>

#include "testing/dense_solve.h"
#include "core/errors.h"
#include "frame_fixture.h"
#include "tests/extended_relaxation.h"

namespace {

using mistro::FrameData;
using mistro::MemberTerms;
using mistro::RelaxationOutcome;
using mistro::testing::make;
using mistro::testing::Model;

TEST(MistroRelaxation, ZeroLoadsNeedOneSweepAndGiveZeros) {
    auto m = make(2, {5.0f}, 3.0f, {{0.3f, 0.5f}, {0.3f, 0.3f}});
    m->solve();
    EXPECT_EQ(m->outcome.kind, RelaxationOutcome::converged);
    EXPECT_EQ(m->solution.sweeps, 1);
    EXPECT_EQ(m->phi(1, 1), 0.0f);
    EXPECT_EQ(m->solution.storey_drift(2), 0.0f);
}

// Portal with equal columns k, beam kb, height h, force H. Antisymmetric load:
// equal rotations phi, so the node equation (4k + 6kb) phi = 6k d / h and the storey
// equation 24 k d / h^2 = H + 12 k phi / h give d and phi in closed form.
TEST(MistroRelaxation, PortalUnderHorizontalForceMatchesTheSlopeDeflectionSolution) {
    auto m = make(1, {6.0f}, 3.5f, {{0.3f, 0.6f}, {0.3f, 0.5f}});
    const double force = 10.0, h = 3.5;
    m->load.floor_force(1) = static_cast<float>(force);
    m->solve_and_act();
    const double k = 3.0e6 * (0.3 * 0.125 / 12) / h, kb = 3.0e6 * (0.3 * 0.216 / 12) / 6;
    const double a = 6 * k / (h * (4 * k + 6 * kb));  // phi = a d
    const double d = force / (24 * k / (h * h) - 12 * k * a / h);
    const double phi = a * d;
    EXPECT_NEAR(m->phi(1, 1), phi, 2e-3 * phi);
    EXPECT_NEAR(m->phi(2, 1), phi, 2e-3 * phi);
    EXPECT_NEAR(m->solution.storey_drift(1), d, 2e-3 * d);
    const double top = -k * (4 * phi - 6 * d / h), bottom = k * (2 * phi - 6 * d / h);
    EXPECT_NEAR(m->actions.column_moment_top(1, 1), top, 0.01);
    EXPECT_NEAR(m->actions.column_moment_bottom(2, 1), bottom, 0.01);
    EXPECT_NEAR(m->actions.column_shear(1, 1), force / 2, 0.005);
    // The drift equation holds within the tolerance.
    const double residual = 12 * m->terms.storey_lateral_sum(1) * m->solution.storey_drift(1) -
                            (force + 6 * k / h * (m->phi(1, 1) + m->phi(2, 1)));
    EXPECT_LT(std::fabs(residual), 0.0005 * 4);
}

// The node and storey equations assembled into one matrix from the same terms.
TEST(MistroRelaxation, AgreesWithADirectSolutionOfTheSameEquations) {
    auto m = mistro::testing::three_bay_four_storeys();
    m->solve();
    ASSERT_EQ(m->outcome.kind, RelaxationOutcome::converged);
    const FrameData& f = m->frame;
    const MemberTerms& t = m->terms;
    const long nc = f.column_count, ns = f.storey_count;
    const std::size_t n = static_cast<std::size_t>(nc * ns + ns);
    auto node = [&](long i, long j) { return static_cast<std::size_t>((j - 1) * nc + (i - 1)); };
    auto storey = [&](long j) { return static_cast<std::size_t>(nc * ns + j - 1); };
    telai::testing::DenseMatrix a(n, std::vector<double>(n, 0.0));
    std::vector<double> b(n, 0.0);
    for (long j = 1; j <= ns; ++j) {
        for (long i = 1; i <= nc; ++i) {
            const std::size_t r = node(i, j);
            const double kc = t.column_stiffness(i, j), h = f.column_height(i, j);
            a[r][r] = 4.0 * t.node_stiffness_sum(i, j);
            a[r][storey(j)] -= 6 * kc / h;
            if (j > 1) a[r][node(i, j - 1)] += 2 * kc;
            if (j < ns) {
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
            a[r][node(i, j)] -= w;
            if (j > 1) a[r][node(i, j - 1)] -= w;
        }
        b[r] = m->load_terms.storey_shear(j);
    }
    const std::vector<double> exact = telai::testing::dense_solve(a, b);
    ASSERT_EQ(exact.size(), n);
    for (long j = 1; j <= ns; ++j) {
        const double d = exact[storey(j)];
        EXPECT_NEAR(m->solution.storey_drift(j), d, 1e-3 * std::fabs(d)) << "piano " << j;
        for (long i = 1; i <= nc; ++i) {
            const double p = exact[node(i, j)];
            EXPECT_NEAR(m->phi(i, j), p, 2e-3 * std::fabs(p) + 2e-7) << "nodo " << i << " " << j;
        }
    }
}

struct OutcomeCase {
    const char* what;
    std::function<std::unique_ptr<Model>()> model;
    RelaxationOutcome::Kind kind;
    long storey;
};

// Storey 1 of a portal on columns of zero inertia: nothing resists its drift.
std::unique_ptr<Model> soft_first_storey() {
    auto m = make(2, {5.0f}, 3.0f, {{0.3f, 0.5f}, {0.4f, 0.4f}, {0.0f, 0.0f}});
    for (long i = 1; i <= 2; ++i) m->frame.column_section(i, 1) = 3.0f;
    return m;
}

class MistroRelaxationOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(MistroRelaxationOutcomes, SaysWhyTheSweepsStopped) {
    const OutcomeCase& c = GetParam();
    auto m = c.model();
    m->solve();
    EXPECT_EQ(m->outcome.kind, c.kind) << c.what;
    EXPECT_EQ(m->outcome.storey, c.storey) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MistroRelaxationOutcomes,
    ::testing::Values(
        OutcomeCase{"a soft storey under beam loads needs no drift",
                    [] {
                        auto m = soft_first_storey();
                        m->load.beam_load(1, 1) = m->load.beam_load(1, 2) = 2.0f;
                        return m;
                    },
                    RelaxationOutcome::converged, 0},
        OutcomeCase{"a soft storey under floor forces cannot move",
                    [] {
                        auto m = soft_first_storey();
                        m->load.floor_force(1) = m->load.floor_force(2) = 5.0f;
                        return m;
                    },
                    RelaxationOutcome::zero_lateral_stiffness, 1},
        // Residuals of a huge force never fall within the tolerance of the stored values.
        OutcomeCase{"a force too large for the tolerance",
                    [] {
                        auto m = make(1, {6.0f}, 3.5f, {{0.3f, 0.5f}, {0.3f, 0.6f}}, 2, 1);
                        m->load.floor_force(1) = 1.0e7f;
                        return m;
                    },
                    RelaxationOutcome::values_repeat, 0},
        OutcomeCase{"a portal that needs more sweeps than the settings allow",
                    [] {
                        auto m = make(1, {6.0f}, 3.5f, {{0.3f, 0.6f}, {0.3f, 0.5f}});
                        m->load.floor_force(1) = 10.0f;
                        m->settings.sweep_cap = 2;
                        return m;
                    },
                    RelaxationOutcome::sweep_cap, 0}));

// The storey equation of a force of 1E7 t has a residual that no stored drift can
// bring within the tolerance (the float spacing of the terms is far larger): the
// first sweep that leaves every value as it was ends the relaxation, long before
// the cap; a case that converges is cut short by a cap below its sweep count.
TEST(MistroRelaxation, StopsAtTheFirstSweepThatChangesNothingOrAtTheCap) {
    auto stalled = make(1, {6.0f}, 3.5f, {{0.3f, 0.5f}, {0.3f, 0.6f}}, 2, 1);
    stalled->load.floor_force(1) = 1.0e7f;
    stalled->solve();
    EXPECT_EQ(stalled->outcome.kind, RelaxationOutcome::values_repeat);
    EXPECT_EQ(stalled->outcome.period, 1);
    EXPECT_LT(stalled->solution.sweeps, 200);

    auto portal = make(1, {6.0f}, 3.5f, {{0.3f, 0.5f}, {0.3f, 0.6f}}, 2, 1);
    portal->load.floor_force(1) = 10.0f;
    portal->solve();
    ASSERT_EQ(portal->outcome.kind, RelaxationOutcome::converged);
    const long needed = portal->solution.sweeps;
    ASSERT_GT(needed, 2);
    mistro::Settings capped_settings = portal->settings;
    capped_settings.sweep_cap = needed - 1;
    const RelaxationOutcome capped = mistro::relax_load_case(portal->frame, portal->terms, portal->load_terms,
                                                             capped_settings, portal->solution);
    EXPECT_EQ(capped.kind, RelaxationOutcome::sweep_cap);
    EXPECT_EQ(portal->solution.sweeps, needed - 1);
}

// The relaxation against the same sweeps in extended precision throughout
// (mistro::extended), on frames of random shape, sections and loads: the same
// outcome after the same sweeps, every rotation and drift with the same bits, the
// same "Overflow". The loads span from a few kilograms to forces no tolerance can
// follow, some columns have no inertia, some runs a low sweep cap.
namespace same_bits {

struct Relaxed {
    bool overflow = false;
    RelaxationOutcome outcome;
    long sweeps = 0;
    std::vector<std::uint32_t> bits;
};

template <class Relax>
Relaxed relaxed(const Model& m, Relax relax) {
    Relaxed r;
    auto solution = std::make_unique<mistro::Solution>();
    try {
        r.outcome = relax(m.frame, m.terms, m.load_terms, m.settings, *solution);
    } catch (const telai::FatalError& e) {
        EXPECT_STREQ(e.what(), "Overflow");
        r.overflow = true;
        return r;
    }
    r.sweeps = solution->sweeps;
    for (long j = 0; j <= m.frame.storey_count; ++j) {
        r.bits.push_back(std::bit_cast<std::uint32_t>(solution->storey_drift(j)));
        for (long i = 0; i <= m.frame.column_count; ++i)
            r.bits.push_back(std::bit_cast<std::uint32_t>(solution->node_rotation(i, j)));
    }
    return r;
}

std::unique_ptr<Model> random_frame(std::mt19937& gen) {
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(gen); };
    auto count = [&](long low, long high) { return std::uniform_int_distribution<long>(low, high)(gen); };
    std::vector<float> spans(static_cast<std::size_t>(count(1, 8)));
    for (float& s : spans) s = uniform(2.0f, 8.0f);
    // Now and then members a thousand times thinner under loads near the largest
    // floats, toward the overflow.
    const bool toward_overflow = count(1, 12) == 1;
    const float size = toward_overflow ? 0.001f : 1.0f;
    std::vector<mistro::testing::Section> sections = {
        {size * uniform(0.2f, 0.5f), size * uniform(0.3f, 0.9f)},
        {size * uniform(0.25f, 0.6f), size * uniform(0.25f, 0.6f)},
        {size * uniform(0.2f, 0.4f), size * uniform(0.2f, 0.4f)}, {0.0f, 0.0f}};
    const long storeys = count(1, 6);
    const long soft_storey = count(1, 10) == 1 ? count(1, storeys) : 0;   // its columns without inertia
    auto m = mistro::testing::make(storeys, spans, uniform(2.8f, 4.0f), sections);
    const float scale = std::pow(10.0f, toward_overflow ? uniform(28.0f, 38.0f) : uniform(-3.0f, 8.0f));
    for (long j = 1; j <= storeys; ++j) {
        for (long i = 1; i <= m->frame.column_count; ++i) {
            m->frame.column_height(i, j) = uniform(2.5f, 5.0f);
            m->frame.column_section(i, j) = static_cast<float>(j == soft_storey || count(1, 20) == 1 ? 4 : count(2, 3));
            if (count(1, 4) == 1) m->load.node_moment(i, j) = scale * uniform(-1.0f, 1.0f);
        }
        for (long i = 1; i <= m->frame.span_count(); ++i) {
            m->frame.beam_section(i, j) = static_cast<float>(count(1, 2));
            m->load.beam_load(i, j) = scale * uniform(-0.5f, 2.0f);
        }
        m->load.floor_force(j) = count(1, 3) == 1 ? 0.0f : scale * uniform(-1.0f, 1.0f);
    }
    if (count(1, 5) == 1) m->settings.sweep_cap = count(1, 40);
    try {
        mistro::compute_member_terms(m->frame, m->terms);
        mistro::compute_load_terms(m->frame, m->load, m->load_terms);
    } catch (const telai::FatalError&) {
        return nullptr;   // loads beyond the floats before the relaxation
    }
    return m;
}

TEST(MistroRelaxation, SameBitsAsTheExtendedRelaxation) {
    std::mt19937 gen(3);
    std::map<int, long> kinds;
    long overflows = 0;
    for (int run = 0; run < 600; ++run) {
        const auto m = random_frame(gen);
        if (!m) continue;
        const Relaxed reference = relaxed(*m, mistro::extended::relax_load_case);
        const Relaxed fast = relaxed(*m, mistro::relax_load_case);
        ASSERT_EQ(fast.overflow, reference.overflow) << "run " << run;
        ASSERT_EQ(fast.outcome.kind, reference.outcome.kind) << "run " << run;
        ASSERT_EQ(fast.outcome.storey, reference.outcome.storey) << "run " << run;
        ASSERT_EQ(fast.outcome.period, reference.outcome.period) << "run " << run;
        ASSERT_EQ(fast.sweeps, reference.sweeps) << "run " << run;
        ASSERT_EQ(fast.bits, reference.bits) << "run " << run;
        overflows += reference.overflow;
        if (!reference.overflow) kinds[reference.outcome.kind] += 1;
    }
    // Every way a relaxation ends was met.
    EXPECT_GT(kinds[RelaxationOutcome::converged], 100);
    EXPECT_GT(kinds[RelaxationOutcome::zero_lateral_stiffness], 0);
    EXPECT_GT(kinds[RelaxationOutcome::sweep_cap], 0);
    EXPECT_GT(kinds[RelaxationOutcome::values_repeat], 0);
    EXPECT_GT(overflows, 0);
}

}  // namespace same_bits

}  // namespace
