// The chain's response to the spectrum and the storeys' checks, from its own
// files: the L-shaped example's modal response (the frames' shares against the
// building's storey shears, the design values against each direction's, the
// drift checks against their ratios), its texts top storey first, the static
// analysis's checks of a building that does not ask for the modal one, and a
// building without SLD, whose drift check is not made.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "chain_fixture.h"
#include "testing/run_binary.h"

namespace {

using catena::testing::building_with_frames;
using catena::testing::doubles;
using catena::testing::in;
using catena::testing::run_chain;
using catena::testing::square_building_text;
using telai::testing::read_file;
using telai::testing::source_path;

const catena::testing::ChainRun& l_shaped_modal() {
    static const catena::testing::ChainRun run =
        run_chain(source_path("examples/edificio/quattro_piani_a_L_modale.toml"));
    return run;
}

// Each frame's checks: the ratio is the drift over the storey's height, the verdict
// the ratio against the limit.
void expect_drift_checks(const nlohmann::json& frames, const nlohmann::json& storeys, double limit) {
    for (const nlohmann::json& f : frames)
        for (const nlohmann::json& s : f.at("storeys")) {
            const double h = storeys.at(s.at("storey").get<std::size_t>() - 1).at("height");
            const double ratio = s.at("drift_damage_ratio");
            EXPECT_NEAR(ratio, s.at("drift_damage").get<double>() / h, 1e-6 * ratio);
            const nlohmann::json& c = s.at("checks").at("drift");
            EXPECT_EQ(c.at("limit").get<double>(), limit);
            EXPECT_EQ(c.at("value").get<double>(), ratio);
            EXPECT_EQ(c.at("verdict"), ratio <= limit ? "VERIFICATO" : "NON VERIFICATO");
        }
}

TEST(TelaiResponse, TheFramesOfTheLShapedExampleShareTheBuildingsResponse) {
    const auto& run = l_shaped_modal();
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json d = doubles(in(run, "edificio.json"));
    const nlohmann::json& modal = d.at("modal");
    const long n = 4;
    for (std::size_t k = 0; k < 2; ++k) {
        const nlohmann::json& dir = modal.at("directions").at(k);
        const std::string axis = k == 0 ? "x" : "y";
        EXPECT_EQ(dir.at("direction"), axis);
        EXPECT_EQ(dir.at("base_shear"), dir.at("storeys").at(0).at("shear"));
        for (long s = 0; s < n; ++s) {
            // After CQC the frames' shares of a direction add up to at least the
            // building's CQC storey shear (per mode they add up exactly).
            double sum = 0;
            for (std::size_t f = 0; f < d.at("frames").size(); ++f)
                if (d.at("frames").at(f).at("direction") == axis)
                    sum += modal.at("frames").at(f).at("storeys").at(static_cast<std::size_t>(s)).at("shear_" + axis).get<double>();
            const double building = dir.at("storeys").at(static_cast<std::size_t>(s)).at("shear");
            EXPECT_GE(sum, building * (1 - 1e-12)) << axis << s;
            EXPECT_LE(sum, building * 1.05) << axis << s;
        }
        // The shears grow down the building.
        EXPECT_GT(dir.at("storeys").at(0).at("shear").get<double>(), dir.at("storeys").at(3).at("shear").get<double>());
    }
    // The design shear of a frame is at least its own direction's CQC share plus
    // 0.30 of the other's (the torsion adds to both); the design drift is amplified.
    for (std::size_t f = 0; f < d.at("frames").size(); ++f) {
        const bool along_x = d.at("frames").at(f).at("direction") == "x";
        for (const nlohmann::json& s : modal.at("frames").at(f).at("storeys")) {
            const double own = s.at(along_x ? "shear_x" : "shear_y"), other = s.at(along_x ? "shear_y" : "shear_x");
            EXPECT_GE(s.at("shear").get<double>(), own + 0.3 * other - 1e-9);
            EXPECT_GT(s.at("drift").get<double>(), 0);
        }
    }
    expect_drift_checks(modal.at("frames"), d.at("storeys"), 0.005);
    expect_drift_checks(d.at("seismic_action").at("static").at("frames"), d.at("storeys"), 0.005);
    // θ of every storey and direction, x first, ground up.
    const nlohmann::json& checks = modal.at("checks").at("storeys");
    ASSERT_EQ(checks.size(), 2u * n);
    EXPECT_EQ(checks.at(0).at("direction"), "x");
    EXPECT_EQ(checks.at(4).at("direction"), "y");
    EXPECT_EQ(checks.at(7).at("storey"), 4);
    for (const nlohmann::json& c : checks) EXPECT_EQ(c.at("verdict"), c.at("theta").get<double>() <= 0.2 ? "VERIFICATO" : "NON VERIFICATO");
    for (const nlohmann::json& mode : modal.at("modes")) EXPECT_GT(mode.at("Sd").get<double>(), 0);
}

TEST(TelaiResponse, TheLShapedExamplesTextsShowTheResponseTopStoreyFirst) {
    const auto& run = l_shaped_modal();
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string text = read_file(in(run, "analisi_modale.txt"));
    for (const char* heading : {"RISPOSTA ALLO SPETTRO DI PROGETTO SLV (q = 3.900)\r\n",
                                "DIREZIONE x: RISPOSTA CQC", "DIREZIONE y: TORSIONE ACCIDENTALE",
                                "RISPOSTA DI PROGETTO: 1.00 Ex + 0.30 Ey", "TAGLI, SPOSTAMENTI E DRIFT DEI TELAI",
                                "VERIFICA DI LIMITAZIONE DEL DANNO", "VERIFICA DEGLI EFFETTI DEL SECONDO ORDINE"}) {
        EXPECT_NE(text.find(heading), std::string::npos) << heading;
    }
    const std::size_t cqc = text.find("DIREZIONE x: RISPOSTA CQC");
    EXPECT_LT(text.find("\r\n     4 ", cqc), text.find("\r\n     1 ", cqc));
    EXPECT_NE(text.find("VERIFICATO\r\n"), std::string::npos);

    const std::string summary = read_file(in(run, "riepilogo.txt"));
    for (const char* line : {"VERIFICHE DEI PIANI (analisi statica lineare)\n", "VERIFICHE DEI PIANI (analisi modale)\n",
                             "Secondo ordine in x: VERIFICATO", "Limitazione del danno: VERIFICATO", "taglio modale"})
        EXPECT_NE(summary.find(line), std::string::npos) << line;
    const std::string action = read_file(in(run, "azione_sismica.txt"));
    EXPECT_NE(action.find("\r\nVERIFICHE DEI PIANI DELL'ANALISI STATICA LINEARE\r\n"), std::string::npos);
}

// The braced example runs the modal analysis without asking for it (the static
// one is not allowed): its modes alone are written, as before the response; the
// static analysis's checks are there.
TEST(TelaiResponse, AModalAnalysisNotAskedForWritesItsModesAlone) {
    const auto run = run_chain(source_path("examples/edificio/tre_piani_controventato_modale.toml"));
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json d = doubles(in(run, "edificio.json"));
    EXPECT_FALSE(d.at("modal").contains("directions"));
    EXPECT_FALSE(d.at("modal").at("frames").at(0).contains("storeys"));
    EXPECT_TRUE(d.at("seismic_action").at("static").contains("checks"));
    EXPECT_EQ(read_file(in(run, "analisi_modale.txt")).find("RISPOSTA ALLO SPETTRO"), std::string::npos);
    EXPECT_EQ(read_file(in(run, "riepilogo.txt")).find("analisi modale)"), std::string::npos);
}

// The same building with vertical loads: its frames' design rests on the modal
// response (the distribution "modale" by default), so the response is written
// in full although the file does not ask for the modal analysis.
TEST(TelaiResponse, AModalAnalysisTheDesignRestsOnIsWrittenInFull) {
    std::string text = read_file(source_path("examples/edificio/tre_piani_controventato_modale.toml"));
    for (const char* dir : {"dati = \"", "pianta = \""})
        for (std::size_t at = text.find(dir); at != std::string::npos; at = text.find(dir, at + 1))
            text.insert(at + std::string(dir).size(), source_path("examples/edificio") + "/");
    for (const char* load : {"carico = 1.0", "peso = 120"})
        for (std::size_t at = text.find(load); at != std::string::npos; at = text.find(load))
            text.replace(at, std::string(load).size(), "G1 = 0.3\nG2 = 0.2\nQ = 0.2");
    for (std::size_t at = text.find("[[telaio]]\n"); at != std::string::npos; at = text.find("[[telaio]]\n", at + 1))
        text.insert(at + 11, "larghezza_di_influenza = 2.5\n");
    const auto run = run_chain(building_with_frames(text));
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json d = doubles(in(run, "edificio.json"));
    EXPECT_TRUE(d.at("modal").contains("directions"));
    EXPECT_EQ(d.at("frames").at(0).at("design").at("distribution"), "modale");
    EXPECT_NE(read_file(in(run, "analisi_modale.txt")).find("RISPOSTA ALLO SPETTRO"), std::string::npos);
}

// The square building under NTC 2018 without SLD and with the static analysis
// alone: its checks in azione_sismica.txt, the drift check not made.
TEST(TelaiResponse, WithoutSldTheDriftCheckIsNotMadeAndSaysSo) {
    std::string text = square_building_text(20);
    text.replace(text.find("coefficienti = [0.07, 1, 1, 1.2, 1]\n"), 36,
                 "norma = \"NTC2018\"\nsuolo = \"A\"\ntopografia = \"T1\"\nregolare_in_altezza = true\nq0 = 4\n"
                 "limite_interpiano = 0.0075\n[sisma.SLV]\nag = 0.2\nF0 = 2.5\nTc_star = 0.3\n");
    const auto run = run_chain(building_with_frames(text));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(in(run, "analisi_modale.txt")));
    const std::string action = read_file(in(run, "azione_sismica.txt"));
    EXPECT_NE(action.find("  Non eseguita: il file dell'edificio non d\x85 lo stato limite SLD ([sisma.SLD]).\r\n"),
              std::string::npos);
    EXPECT_NE(action.find("VERIFICA DEGLI EFFETTI DEL SECONDO ORDINE"), std::string::npos);
    const nlohmann::json s = doubles(in(run, "edificio.json")).at("seismic_action").at("static");
    for (const nlohmann::json& f : s.at("frames"))
        for (const nlohmann::json& st : f.at("storeys")) {
            EXPECT_TRUE(st.at("drift_damage").is_null());
            EXPECT_TRUE(st.at("checks").at("drift").is_null());
        }
    // A symmetric building: the x frames at 0 and 20 of frame A drift alike.
    const nlohmann::json& frames = s.at("frames");
    EXPECT_NEAR(frames.at(0).at("storeys").at(1).at("drift").get<double>(),
                frames.at(2).at("storeys").at(1).at("drift").get<double>(), 1e-12);
    EXPECT_NE(read_file(in(run, "riepilogo.txt")).find("Limitazione del danno: non eseguita (manca lo stato limite SLD)"),
              std::string::npos);
}

}  // namespace
