// The frames' condensed lateral stiffness: closed forms of a portal and of a
// cantilever; every example frame, read with its program's own reading code,
// against its program's own floor displacements under a set of storey forces;
// and the frames that cannot be condensed.
#include "sisma/frame_condensation.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "korvel/assembly.h"
#include "korvel/numbering.h"
#include "korvel/solver.h"
#include "mistro/frame_fixture.h"
#include "mistro/program.h"
#include "sisma/frame_files.h"
#include "testing/run_binary.h"

namespace {

using telai::testing::source_path;

double widen(float v) { return static_cast<double>(v); }

TEST(FrameCondensation, MistroPortalHasTheSlopeDeflectionSwayStiffness) {
    // Fixed bases, columns axially rigid: k = 24·E·Ic/h³·(6r + 1)/(6r + 4),
    // r = (Ib/L)/(Ic/h).
    auto m = mistro::testing::make(1, {6.0f}, 3.5f, {{0.3f, 0.6f}, {0.3f, 0.5f}});
    const double e = 3.0e6, h = widen(3.5f);
    const double ib = widen(0.3f) * std::pow(widen(0.6f), 3) / 12, ic = widen(0.3f) * std::pow(widen(0.5f), 3) / 12;
    const double r = (ib / widen(6.0f)) / (ic / h);
    const sisma::CondensedFrame c = sisma::condense_mistro_frame(m->frame, false);
    ASSERT_EQ(c.problem, "");
    ASSERT_EQ(c.stiffness.rows(), 1);
    EXPECT_NEAR(c.stiffness(0, 0), 24 * e * ic / (h * h * h) * (6 * r + 1) / (6 * r + 4), 1e-9 * c.stiffness(0, 0));
    // The same modulus read as N/mm2: 1000 kN/m2 each, not 10 t/m2.
    EXPECT_NEAR(sisma::condense_mistro_frame(m->frame, true).stiffness(0, 0), 100 * c.stiffness(0, 0),
                1e-9 * c.stiffness(0, 0));
}

TEST(FrameCondensation, MistroFrameWithStiffBeamsIsAShearFrame) {
    // Beams ten thousand times stiffer than the columns: the storey stiffness is
    // that of columns fixed at both ends, 12·E·I/h³ each, to about the ratio.
    auto m = mistro::testing::make(3, {5.0f, 5.0f}, 3.0f, {{1.0f, 5.0f}, {0.3f, 0.3f}});
    const double k = 3 * 12 * 3.0e6 * widen(0.3f) * std::pow(widen(0.3f), 3) / 12 / 27;
    const sisma::CondensedFrame c = sisma::condense_mistro_frame(m->frame, false);
    ASSERT_EQ(c.problem, "");
    Eigen::MatrixXd shear(3, 3);
    shear << 2 * k, -k, 0, -k, 2 * k, -k, 0, -k, k;
    EXPECT_LT((c.stiffness - shear).cwiseAbs().maxCoeff(), 2e-4 * k);
}

// A KORVEL frame in memory: nodes (x, y, code), members (start, end) of one
// section b x h, modulus 300000 kg/cm2.
korvel::Frame korvel_frame(const std::vector<std::tuple<float, float, std::string>>& nodes,
                           const std::vector<std::pair<long, long>>& members, float b, float h) {
    korvel::Frame f;
    f.node_count = static_cast<long>(nodes.size());
    f.member_count = static_cast<long>(members.size());
    f.section_count = 1;
    for (long i = 1; i <= f.node_count; ++i) {
        const auto& [x, y, code] = nodes[static_cast<std::size_t>(i - 1)];
        f.node_x(i) = x;
        f.node_y(i) = y;
        f.code(i) = code;
    }
    f.e_read = 300000.0f;
    f.width(1) = b;
    f.depth(1) = h;
    for (long m = 1; m <= f.member_count; ++m) {
        f.start(m) = members[static_cast<std::size_t>(m - 1)].first;
        f.end(m) = members[static_cast<std::size_t>(m - 1)].second;
        f.section(m) = 1;
    }
    return f;
}

TEST(FrameCondensation, KorvelCantileverHasTheInverseOfItsFlexibility) {
    // A column fixed at the base with floors at 3 and 6 m: the flexibility
    // f(i, j) = xi²·(3·xj − xi)/(6·E·I), xi <= xj; the axial stiffness plays no part.
    const korvel::Frame f = korvel_frame({{0, 0, "111"}, {0, 3, "000"}, {0, 6, "000"}}, {{1, 2}, {2, 3}}, 0.3f, 0.5f);
    const double ei = 3.0e6 * widen(0.3f) * std::pow(widen(0.5f), 3) / 12;
    Eigen::Matrix2d flexibility;
    flexibility << 27 * 2 / 6.0, 9 * (18 - 3) / 6.0, 9 * (18 - 3) / 6.0, 36 * 12 / 6.0;
    const sisma::CondensedFrame c = sisma::condense_korvel_frame(f, false, {2, 3});
    ASSERT_EQ(c.problem, "");
    const Eigen::MatrixXd expected = (flexibility / ei).inverse();
    EXPECT_LT((c.stiffness - expected).cwiseAbs().maxCoeff(), 1e-9 * expected.cwiseAbs().maxCoeff());
}

TEST(FrameCondensation, FramesThatCannotBeCondensedSayWhy) {
    const auto portal = [] {
        return korvel_frame({{0, 0, "111"}, {0, 3, "000"}, {5, 3, "000"}, {5, 0, "111"}}, {{1, 2}, {2, 3}, {4, 3}},
                            0.3f, 0.5f);
    };
    struct Case {
        const char* what;
        std::function<void(korvel::Frame&)> change;
        std::vector<long> floors;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"floor on a node fixed horizontally", [](korvel::Frame&) {}, {1}, "il nodo 1 del piano 1 \u00e8 fisso orizzontalmente"},
        {"two floors on one inextensible beam",
         [](korvel::Frame& f) {
             f.beam_count = 1;
             f.beam_list(1) = 2;
             f.beam_list(2) = 3;
             f.beam_list(3) = 0;
         },
         {2, 3},
         "il nodo 3 del piano 2 si sposta con il nodo di un altro piano (stesso traverso inestensibile o stesso nodo)"},
        {"floor node outside the frame", [](korvel::Frame&) {}, {7}, "il nodo 7 del piano 1 non \u00e8 un nodo del telaio"},
        {"a node without members",
         [](korvel::Frame& f) {
             f.node_count = 5;
             f.node_x(5) = 9;
             f.node_y(5) = 3;
             f.code(5) = "000";
         },
         {2}, "con i piani fermi il telaio \u00e8 labile: nessuna rigidezza per l'incognita (nodo 5, direzione 1)"},
        {"two nodes at one point",
         [](korvel::Frame& f) { f.node_x(3) = 0; }, {2}, "l'asta 2 ha lunghezza nulla"},
    };
    for (const Case& c : cases) {
        korvel::Frame f = portal();
        c.change(f);
        const sisma::CondensedFrame r = sisma::condense_korvel_frame(f, false, c.floors);
        EXPECT_EQ(r.problem, c.problem) << c.what;
        EXPECT_EQ(r.stiffness.size(), 0) << c.what;
    }
    auto m = mistro::testing::make(2, {5.0f, 0.0f}, 3.0f, {{0.3f, 0.6f}, {0.3f, 0.5f}});
    EXPECT_EQ(sisma::condense_mistro_frame(m->frame, false).problem, "la campata 2 ha luce nulla o negativa");
    EXPECT_NE(sisma::read_mistro_frame_file(source_path("examples/mistro/nessun_file.dat"), false).problem.find(
                  "MISTRO non legge il file"),
              std::string::npos);
}

// The storey forces of the checks: 2·j t at floor j, as an inverted triangle.
std::vector<float> storey_forces(long storeys) {
    std::vector<float> forces;
    for (long j = 1; j <= storeys; ++j) forces.push_back(2.0f * static_cast<float>(j));
    return forces;
}

Eigen::VectorXd displacements_of(const Eigen::MatrixXd& k, const std::vector<float>& forces) {
    Eigen::VectorXd f(static_cast<long>(forces.size()));
    for (std::size_t j = 0; j < forces.size(); ++j) f(static_cast<long>(j)) = forces[j];
    return k.ldlt().solve(f);
}

// Every MISTRO frame of the examples, under the storey forces: K⁻¹·F against the
// floor displacements of MISTRO's own relaxation. The relaxation ends once every
// equation of its unknowns (drifts and rotations) is within its tolerance τ
// (0.0005 t·m or t); so floor j can differ from the exact solution by up to
// τ·Σi |∂uj/∂ri| over the equations i, from the inverse of the whole stiffness of
// MISTRO's unknowns; and the single-precision arithmetic of its values adds about
// a part in a million.
TEST(FrameCondensation, CondensedMistroFramesGiveMistroFloorDisplacementsWithinItsTolerance) {
    for (const char* file : {"examples/mistro/portale.dat", "examples/mistro/due_telai.dat",
                             "examples/mistro/telaio_tre_campate.dat", "examples/edificio/telai/c_due_campate.dat",
                             "examples/edificio/telai/c_tre_campate.dat", "examples/edificio/telai/l_due_campate_x.dat",
                             "examples/edificio/telai/l_due_campate_y.dat", "examples/edificio/telai/l_quattro_campate.dat",
                             "examples/edificio/telai/l_una_campata.dat"}) {
        const sisma::FrameFile<mistro::FrameData> read = sisma::read_mistro_frame_file(source_path(file), false);
        ASSERT_EQ(read.problem, "") << file;
        const mistro::FrameData& frame = *read.frame;
        const long ns = frame.storey_count;
        const sisma::CondensedFrame c = sisma::condense_mistro_frame(frame, false);
        ASSERT_EQ(c.problem, "") << file;
        const std::vector<float> forces = storey_forces(ns);
        const Eigen::VectorXd u = displacements_of(c.stiffness, forces);

        // MISTRO's own steps on the same frame and forces.
        const mistro::Settings settings = mistro::unit_settings(false);
        auto terms = std::make_unique<mistro::MemberTerms>();
        auto load = std::make_unique<mistro::LoadCase>();
        auto load_terms = std::make_unique<mistro::LoadTerms>();
        auto solution = std::make_unique<mistro::Solution>();
        auto actions = std::make_unique<mistro::MemberActions>();
        mistro::compute_member_terms(frame, *terms);
        load->number = 1;
        load->has_floor_forces = true;
        for (long j = 1; j <= ns; ++j) load->floor_force(j) = forces[static_cast<std::size_t>(j - 1)];
        mistro::compute_load_terms(frame, *load, *load_terms);
        ASSERT_EQ(mistro::relax_load_case(frame, *terms, *load_terms, settings, *solution).kind,
                  mistro::RelaxationOutcome::converged)
            << file;
        mistro::compute_member_actions(frame, *terms, *load, *solution, *actions);

        // ∂u/∂r: the columns of the inverse of the whole stiffness for the floors;
        // a drift's equation enters the rows of the two floors it joins.
        const Eigen::SparseMatrix<double> whole = sisma::mistro_frame_equations(frame, false);
        const Eigen::MatrixXd inverse = Eigen::MatrixXd(whole).inverse();
        const double largest = u.cwiseAbs().maxCoeff();
        for (long j = 0; j < ns; ++j) {
            double reach = 0;
            for (long i = ns; i < inverse.rows(); ++i) reach += std::fabs(inverse(i, j));
            for (long m = 0; m < ns; ++m) reach += std::fabs(inverse(m, j) - (m > 0 ? inverse(m - 1, j) : 0.0));
            const double bound = settings.tolerance * reach + 1e-6 * largest;
            EXPECT_NEAR(widen(actions->floor_displacement(j + 1)), u(j), bound) << file << ", piano " << j + 1;
        }
    }
}

// Every KORVEL frame of the examples, its floors at its node levels, under the
// storey forces: K⁻¹·F against the displacements of KORVEL's own elimination,
// within 1e-4 of the largest.
TEST(FrameCondensation, CondensedKorvelFramesGiveKorvelFloorDisplacements) {
    struct Case {
        const char* file;
        std::vector<long> floor_nodes;
    };
    for (const Case& c : std::vector<Case>{{"examples/korvel/portale.dat", {2}},
                                           {"examples/korvel/portale_traverso.dat", {2}},
                                           {"examples/korvel/capanna.dat", {2, 3}},
                                           {"examples/korvel/telaio_combinazioni.dat", {4, 7}},
                                           {"examples/korvel/telaio_tre_piani.dat", {5, 9, 13}},
                                           {"examples/edificio/telai/c_testata_controventata.dat", {4, 7, 10}}}) {
        const sisma::FrameFile<korvel::Frame> read = sisma::read_korvel_frame_file(source_path(c.file), false);
        ASSERT_EQ(read.problem, "") << c.file;
        const korvel::Frame& frame = *read.frame;
        const sisma::CondensedFrame condensed = sisma::condense_korvel_frame(frame, false, c.floor_nodes);
        ASSERT_EQ(condensed.problem, "") << c.file;
        const std::vector<float> forces = storey_forces(static_cast<long>(c.floor_nodes.size()));
        const Eigen::VectorXd u = displacements_of(condensed.stiffness, forces);

        // KORVEL's own numbering, assembly, elimination and solution.
        korvel::Equations eqs = korvel::number_equations(frame);
        eqs.sb = korvel::semiband(frame, eqs);
        eqs.bw = 2 * eqs.sb + 1;
        korvel::Stiffness k = korvel::allocate_stiffness(eqs);
        korvel::assemble_stiffness(frame, eqs, false, k);
        ASSERT_EQ(korvel::factorise(k).zero_pivot, 0) << c.file;
        auto loads = std::make_unique<korvel::Loads>();
        for (std::size_t j = 0; j < forces.size(); ++j) loads->nodal(c.floor_nodes[j], 1) = forces[j];
        telai::Table<float> f(eqs.ni);
        korvel::load_terms(frame, eqs, *loads, f);
        ASSERT_EQ(korvel::solve(k, f).zero_pivot, 0) << c.file;

        const double largest = u.cwiseAbs().maxCoeff();
        for (std::size_t j = 0; j < c.floor_nodes.size(); ++j)
            EXPECT_NEAR(widen(f(eqs.number(c.floor_nodes[j], 1))), u(static_cast<long>(j)), 1e-4 * largest)
                << c.file << ", piano " << j + 1;
    }
}

}  // namespace
