// The chain with the modal analysis: the braced example that needs it, checked
// from its own files (the condensed matrices against the frames' runs of step 3,
// the modes against the stiffness and masses assembled again from the
// document); a symmetric square building whose text, summary and sheets show
// its separate modes; and the buildings that do not get it.
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <filesystem>
#include <map>
#include <numbers>

#include <nlohmann/json.hpp>

#include "chain_fixture.h"
#include "testing/pdf_text.h"
#include "testing/run_binary.h"

namespace {

using catena::testing::doubles;
using catena::testing::in;
using catena::testing::building_with_frames;
using catena::testing::run_chain;
using catena::testing::square_building_text;
using telai::testing::read_file;
using telai::testing::source_path;


const catena::testing::ChainRun& braced_example() {
    static const catena::testing::ChainRun run =
        run_chain(source_path("examples/edificio/tre_piani_controventato_modale.toml"));
    return run;
}

Eigen::MatrixXd matrix_of(const nlohmann::json& rows) {
    const long n = static_cast<long>(rows.size());
    Eigen::MatrixXd k(n, n);
    for (long r = 0; r < n; ++r)
        for (long c = 0; c < n; ++c) k(r, c) = rows.at(static_cast<std::size_t>(r)).at(static_cast<std::size_t>(c));
    return k;
}

// The floor displacements, m, ground up, that a frame's program gave under the
// storey forces in step 3: MISTRO's floors (mm), KORVEL's floor nodes (cm).
Eigen::VectorXd step_3_displacements(const std::string& document, const std::vector<long>& floor_nodes, long n) {
    const nlohmann::json d = doubles(document);
    Eigen::VectorXd u(n);
    if (floor_nodes.empty()) {
        for (const nlohmann::json& f : d.at("results").at("load_cases").at(0).at("floors"))
            u(f.at("floor").get<long>() - 1) = f.at("displacement").get<double>() / 1000;
        return u;
    }
    const nlohmann::json& nodes = d.at("results").at("load_conditions").at(0).at("nodes");
    for (long j = 0; j < n; ++j)
        u(j) = nodes.at(static_cast<std::size_t>(floor_nodes[static_cast<std::size_t>(j)] - 1)).at("dx").get<double>() / 100;
    return u;
}

// Not regular in height, so the static analysis is ruled out and the modal one runs
// without being asked; two of its seven frames are KORVEL's braced end frames.
// Each frame's condensed matrix, inverted, turns the storey forces DURAZ gave into
// the displacements its program gave for them in step 3: within MISTRO's
// relaxation tolerance (a few parts in ten thousand here) and 1e-4 for KORVEL.
TEST(TelaiModalAnalysis, TheCondensedFramesOfTheBracedExampleGiveTheirProgramsDisplacements) {
    const auto& run = braced_example();
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json building = doubles(in(run, "edificio.json"));
    const nlohmann::json& modal = building.at("modal");
    EXPECT_EQ(modal.at("reason"), "l'analisi statica lineare non \u00e8 ammessa in direzione x e y");
    EXPECT_EQ(modal.at("units").at("lateral_stiffness"), "t/m");
    const long n = 3;
    Eigen::VectorXd forces(n);
    for (long j = 0; j < n; ++j) forces(j) = building.at("storeys").at(static_cast<std::size_t>(j)).at("force");

    const std::map<std::string, std::pair<std::string, std::vector<long>>> runs = {
        {"X1", {"rigidezze/3_mistro_x1.json", {}}},         {"X2", {"rigidezze/3_mistro_x2.json", {}}},
        {"X3", {"rigidezze/3_mistro_x3.json", {}}},         {"Y1", {"rigidezze/3_korvel_y1.json", {4, 7, 10}}},
        {"Y2", {"rigidezze/3_mistro_y2.json", {}}},         {"Y3", {"rigidezze/3_mistro_y3.json", {}}},
        {"Y4", {"rigidezze/3_korvel_y4.json", {5, 8, 11}}}};
    ASSERT_EQ(modal.at("frames").size(), runs.size());
    for (const nlohmann::json& f : modal.at("frames")) {
        const std::string name = f.at("name");
        const Eigen::MatrixXd k = matrix_of(f.at("lateral_stiffness"));
        EXPECT_LT((k - k.transpose()).cwiseAbs().maxCoeff(), 1e-9 * k.cwiseAbs().maxCoeff()) << name;
        const auto& [document, floor_nodes] = runs.at(name);
        const Eigen::VectorXd program = step_3_displacements(in(run, document), floor_nodes, n);
        const Eigen::VectorXd condensed = k.ldlt().solve(forces);
        const double bound = (floor_nodes.empty() ? 5e-4 : 1e-4) * program.cwiseAbs().maxCoeff();
        for (long j = 0; j < n; ++j) EXPECT_NEAR(condensed(j), program(j), bound) << name << ", piano " << j + 1;
    }
}

// The modes against the document alone: M from the storeys (mass = weight in t,
// inertia = mass times ZENTO's radius squared), K = Σ aᵀ·K·a from the frames'
// matrices, positions and the centroids, times 9.81; every mode K·φ = ω²·M·φ,
// φᵀ·M·φ = 1, the whole mass over all modes, and the rule of Eurocode 8 (90 %).
TEST(TelaiModalAnalysis, TheModesOfTheBracedExampleSolveTheModelOfTheDocument) {
    const auto& run = braced_example();
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json building = doubles(in(run, "edificio.json"));
    const nlohmann::json& modal = building.at("modal");
    const long n = 3, size = 3 * n;
    Eigen::VectorXd m(size);
    std::vector<double> cx, cy;
    for (long s = 0; s < n; ++s) {
        const nlohmann::json& st = modal.at("storeys").at(static_cast<std::size_t>(s));
        const double weight = building.at("storeys").at(static_cast<std::size_t>(s)).at("weight");
        const double radius = doubles(in(run, "1_zento_piano_" + std::to_string(s + 1) + ".json"))
                                  .at("results").at("plans").at(0).at("radius_of_gyration");
        EXPECT_NEAR(st.at("mass").get<double>(), weight, 1e-12 * weight);
        EXPECT_NEAR(st.at("rotational_inertia").get<double>(), weight * radius * radius, 1e-5 * weight * radius * radius);
        m(3 * s) = m(3 * s + 1) = st.at("mass");
        m(3 * s + 2) = st.at("rotational_inertia");
        cx.push_back(st.at("centre").at("x"));
        cy.push_back(st.at("centre").at("y"));
    }
    Eigen::MatrixXd k = Eigen::MatrixXd::Zero(size, size);
    for (std::size_t i = 0; i < modal.at("frames").size(); ++i) {
        const nlohmann::json& f = building.at("frames").at(i);
        const bool along_x = f.at("direction") == "x";
        const double position = f.at("position");
        Eigen::MatrixXd a = Eigen::MatrixXd::Zero(n, size);
        for (long s = 0; s < n; ++s) {
            a(s, 3 * s + (along_x ? 0 : 1)) = 1;
            a(s, 3 * s + 2) = along_x ? -(position - cy[static_cast<std::size_t>(s)]) : position - cx[static_cast<std::size_t>(s)];
        }
        k += a.transpose() * matrix_of(modal.at("frames").at(i).at("lateral_stiffness")) * a;
    }
    k *= 9.81;

    const nlohmann::json& modes = modal.at("modes");
    ASSERT_EQ(static_cast<long>(modes.size()), size);
    double sum_x = 0, sum_y = 0, sum_r = 0;
    long last_significant = 0, for_90 = 0;
    for (long j = 0; j < size; ++j) {
        const nlohmann::json& mode = modes.at(static_cast<std::size_t>(j));
        Eigen::VectorXd phi(size);
        for (long s = 0; s < n; ++s) {
            const nlohmann::json& row = mode.at("shape").at(static_cast<std::size_t>(s));
            phi(3 * s) = row.at("dx");
            phi(3 * s + 1) = row.at("dy");
            phi(3 * s + 2) = row.at("rotation");
        }
        const double period = mode.at("period");
        const double omega2 = std::pow(2 * std::numbers::pi / period, 2);
        const Eigen::VectorXd residual = k * phi - omega2 * m.cwiseProduct(phi);
        EXPECT_LT(residual.norm(), 1e-8 * (k * phi).norm()) << "modo " << j + 1;
        EXPECT_NEAR(phi.dot(m.cwiseProduct(phi)), 1, 1e-12) << "modo " << j + 1;
        EXPECT_NEAR(mode.at("frequency").get<double>() * period, 1, 1e-12);
        const double gx = mode.at("participation").at("x");
        EXPECT_NEAR(mode.at("mass_ratio").at("x").get<double>(), gx * gx / 435, 1e-12);
        sum_x += mode.at("mass_ratio").at("x").get<double>();
        sum_y += mode.at("mass_ratio").at("y").get<double>();
        sum_r += mode.at("mass_ratio").at("rotation").get<double>();
        if (mode.at("mass_ratio").at("x").get<double>() > 0.05 || mode.at("mass_ratio").at("y").get<double>() > 0.05)
            last_significant = j + 1;
        if (for_90 == 0 && sum_x >= 0.9 && sum_y >= 0.9) for_90 = j + 1;
        if (j > 0) {
            EXPECT_LT(period, modes.at(static_cast<std::size_t>(j - 1)).at("period").get<double>());
        }
    }
    EXPECT_NEAR(sum_x, 1, 1e-12);
    EXPECT_NEAR(sum_y, 1, 1e-12);
    EXPECT_NEAR(sum_r, 1, 1e-12);
    EXPECT_EQ(modal.at("rule").at("required_mass_ratio"), 0.9);
    EXPECT_EQ(modal.at("rule").at("modes_for_required_mass"), for_90);
    EXPECT_EQ(modal.at("rule").at("last_significant_mode"), last_significant);
    EXPECT_EQ(modal.at("modes_used"), std::max(for_90, last_significant));
    EXPECT_NE(run.console.find("6. Analisi modale (l'analisi statica lineare non \u00e8 ammessa in direzione x e y): "
                               "9 modi; presi i primi " + std::to_string(std::max(for_90, last_significant)) + " modi: "
                               "il 90% della massa in x e in y con i primi " + std::to_string(for_90)),
              std::string::npos)
        << run.console;
}

// The lines the user's page shows of the braced example are the ones it gives.
TEST(TelaiModalAnalysis, TheUsersPageShowsTheBracedExampleAsItRuns) {
    const auto& run = braced_example();
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string page = read_file(source_path("docs/telai.md"));
    const std::size_t example = page.find("### L'esempio della cartella");
    ASSERT_NE(example, std::string::npos);
    // The indented blocks of the section: the console's line, then the summary's.
    std::vector<std::string> blocks;
    std::string block;
    std::size_t start = page.find('\n', example) + 1;
    for (std::size_t end = page.find('\n', start); end != std::string::npos && blocks.size() < 2;
         start = end + 1, end = page.find('\n', start)) {
        const std::string line = page.substr(start, end - start);
        if (line.rfind("    ", 0) == 0) {
            block += line.substr(4) + "\n";
        } else if (!block.empty()) {
            blocks.push_back(block);
            block.clear();
        }
    }
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_NE(run.console.find(blocks[0]), std::string::npos) << blocks[0];
    EXPECT_NE(read_file(in(run, "riepilogo.txt")).find(blocks[1]), std::string::npos) << blocks[1];
}

// The square building of the fixture with NTC 2018 and "analisi" = "modale": the
// frames symmetric about both axes of the plan, so the modes are pure x, pure y
// or pure rotation. By hand, each floor 20 x 20 m at 0.9 t/m2 weighs 360 t, mass
// 360 t; ρ² = (20² + 20²)/12, inertia 360·800/12 = 24000 t·m².
const catena::testing::ChainRun& square_modal() {
    static const catena::testing::ChainRun run = [] {
        std::string text = square_building_text(20);
        text.replace(text.find("coefficienti = [0.07, 1, 1, 1.2, 1]\n"), 36,
                     "norma = \"NTC2018\"\nsuolo = \"C\"\ntopografia = \"T1\"\nregolare_in_altezza = true\nq0 = 3.9\n"
                     "analisi = \"modale\"\n[sisma.SLV]\nag = 0.25\nF0 = 2.4\nTc_star = 0.3\n");
        return run_chain(building_with_frames(text));
    }();
    return run;
}

TEST(TelaiModalAnalysis, ASymmetricBuildingHasSeparateModesInItsTextSummaryAndSheets) {
    const auto& run = square_modal();
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json modal = doubles(in(run, "edificio.json")).at("modal");
    for (const nlohmann::json& mode : modal.at("modes")) {
        const nlohmann::json& r = mode.at("mass_ratio");
        const double x = r.at("x"), y = r.at("y"), rot = r.at("rotation");
        EXPECT_NEAR(std::min({x + y, y + rot, x + rot}), 0, 1e-12) << mode.at("mode");
    }
    const long used = modal.at("modes_used");

    const std::string text = read_file(in(run, "analisi_modale.txt"));
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "a line feed alone at byte " << at;
    for (const char* line : {"ANALISI MODALE\r\n", "Norma: NTC 2018 (analisi dinamica lineare par. 7.3.3.1)\r\n",
                             "Analisi modale: analisi = \"modale\" nel file dell'edificio\r\n",
                             "                m          m            m          t          t          t m\xFD\r\n",
                             "\r\n     2     10.000     10.000        8.165     360.00    360.000      24000.00\r\n",
                             "\r\ntotale                                        720.00    720.000      48000.00\r\n",
                             "  periodo, che danno almeno l'85% della massa in x e in y (la rotazione\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // One shape table per mode, the storeys from the top; the modes taken marked.
    EXPECT_NE(text.find("\r\nMODO 6   T = "), std::string::npos);
    EXPECT_EQ(text.find("\r\nMODO 7"), std::string::npos);
    const std::size_t first = text.find("\r\nMODO 1   T = ");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(text.find("preso dalla regola", first), std::string::npos);
    EXPECT_NE(text.find("\r\n piano            dx            dy     rotazione\r\n", first), std::string::npos);
    EXPECT_LT(text.find("\r\n     2 ", first), text.find("\r\n     1 ", first));

    const std::string summary = read_file(in(run, "riepilogo.txt"));
    EXPECT_NE(summary.find("ANALISI MODALE (analisi = \"modale\" nel file dell'edificio)\n6 modi; presi i primi " +
                           std::to_string(used) + " modi"),
              std::string::npos)
        << summary;
    char row[64];
    std::snprintf(row, sizeof row, "\n    1%10.4f", modal.at("modes").at(0).at("period").get<double>());
    EXPECT_NE(summary.find(row), std::string::npos) << row;

    const std::string pdf = in(run, "modi.pdf");
    EXPECT_EQ(telai::testing::pdf_page_count(pdf), used + 3);   // the modes, the elevation, the two directions
    const std::string shown = telai::testing::pdf_text(pdf);
    for (const std::string& words : {std::string("Modo 1 - piante dei piani"), "Modo " + std::to_string(used) + " - piante",
                                     std::string("spostamenti amplificati"), std::string("Forme modali in elevazione"),
                                     std::string("piano 2"), std::string("dy (direzione y)"),
                                     std::string("Direzione y - tagli di piano"), std::string("drift / h")})
        EXPECT_NE(shown.find(words), std::string::npos) << words;
}

// "statica", or a code that allows the static analysis without the key: nothing
// of the modal analysis, as before it existed.
TEST(TelaiModalAnalysis, WithoutItNothingIsAdded) {
    std::string text = square_building_text(20);
    text.replace(text.find("coefficienti = [0.07, 1, 1, 1.2, 1]\n"), 36,
                 "norma = \"NTC2018\"\nsuolo = \"A\"\ntopografia = \"T1\"\nregolare_in_altezza = false\nq0 = 4\n"
                 "analisi = \"statica\"\n[sisma.SLV]\nag = 0.2\nF0 = 2.5\nTc_star = 0.3\n");
    for (const auto& run : {run_chain(building_with_frames(text)),
                            run_chain(source_path("examples/edificio/quattro_piani_a_L_NTC2018.toml"))}) {
        ASSERT_EQ(run.status, 0) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(in(run, "analisi_modale.txt")));
        EXPECT_FALSE(std::filesystem::exists(in(run, "modi.pdf")));
        EXPECT_FALSE(doubles(in(run, "edificio.json")).contains("modal"));
        EXPECT_EQ(read_file(in(run, "riepilogo.txt")).find("ANALISI MODALE"), std::string::npos);
        EXPECT_EQ(run.console.find("Analisi modale"), std::string::npos);
    }
}

}  // namespace
