// The chain with the seismic action of a code: the figures of the example
// buildings against a hand calculation, DURAZ run with the coefficients that give
// them, the text, the sheets and the document that show them, the verdict on the
// static analysis, and a building file without a code left as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "chain_fixture.h"
#include "testing/pdf_text.h"
#include "testing/run_binary.h"

namespace {

using catena::testing::doubles;
using catena::testing::in;
using catena::testing::building_with_frames;
using catena::testing::line_values;
using catena::testing::run_chain;
using catena::testing::square_building_text;
using telai::testing::read_file;
using telai::testing::source_path;


const catena::testing::ChainRun& ntc_example() {
    static const catena::testing::ChainRun run =
        run_chain(source_path("examples/edificio/quattro_piani_a_L_NTC2018.toml"));
    return run;
}

// The four storeys of the L-shaped example, 4.0 + 3 x 3.2 m, weighing 171, 171,
// 171 and 144 t (180 m2 at 0.95 and 0.80 t/m2); ground C, T1, SLV ag = 0.261 g,
// F0 = 2.36, TC* = 0.35 s, q = 3.9. By hand:
//   SS = 1.70 - 0.60·2.36·0.261 = 1.330424; CC = 1.05·0.35^-0.33 = 1.484727814
//   TC = 0.5196547349 s, TB = 0.1732182450 s, TD = 4·0.261 + 1.6 = 2.644 s
//   H = 13.6 m, T1 = 0.075·13.6^0.75 = 0.5311478706 s, between TC and TD
//   Sd(T1) = 0.261·1.330424·2.36/3.9·0.5196547349/0.5311478706 = 0.2055783699 g
//   λ = 0.85 (4 storeys, T1 < 2·TC); Fh = 0.2055783699·657·0.85 = 114.8052407 t
//   Σ z·W = 4·171 + 7.2·171 + 10.4·171 + 13.6·144 = 5652; F4 = 114.8052407·1958.4/5652
TEST(TelaiSeismicAction, TheNtc2018ExampleByHand) {
    const auto& run = ntc_example();
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json building = doubles(in(run, "edificio.json"));
    const nlohmann::json& action = building.at("seismic_action");
    EXPECT_EQ(action.at("code"), "NTC2018");
    EXPECT_EQ(action.at("soil"), "C");
    EXPECT_EQ(action.at("topography"), "T1");
    EXPECT_EQ(action.at("q"), 3.9);
    ASSERT_EQ(action.at("limit_states").size(), 2u);
    EXPECT_EQ(action.at("limit_states").at(0).at("name"), "SLD");
    const nlohmann::json& slv = action.at("limit_states").at(1);
    EXPECT_EQ(slv.at("ag"), 0.261);
    EXPECT_NEAR(slv.at("SS").get<double>(), 1.330424, 1e-12);
    EXPECT_NEAR(slv.at("CC").get<double>(), 1.484727814, 1e-9);
    EXPECT_NEAR(slv.at("TC").get<double>(), 0.5196547349, 1e-9);
    EXPECT_NEAR(slv.at("TB").get<double>(), 0.1732182450, 1e-9);
    EXPECT_NEAR(slv.at("TD").get<double>(), 2.644, 1e-12);
    // The grid of 81 periods and the three corners, none on it; Se(0) = Sd(0) = ag·S.
    ASSERT_EQ(slv.at("spectrum").size(), 84u);
    EXPECT_NEAR(slv.at("spectrum").at(0).at("Sd").get<double>(), 0.347240664, 1e-12);

    const nlohmann::json& analysis = action.at("static");
    EXPECT_NEAR(analysis.at("H").get<double>(), 13.6, 1e-12);
    EXPECT_EQ(analysis.at("W"), 657.0);
    EXPECT_EQ(analysis.at("C1"), 0.075);
    const std::vector<double> by_hand = {13.89362785, 25.00853013, 36.12343242, 39.77965027};
    ASSERT_EQ(analysis.at("directions").size(), 2u);
    for (const nlohmann::json& d : analysis.at("directions")) {
        EXPECT_NEAR(d.at("T1").get<double>(), 0.5311478706, 1e-9);
        EXPECT_NEAR(d.at("Sd_T1").get<double>(), 0.2055783699, 1e-9);
        EXPECT_EQ(d.at("lambda"), 0.85);
        EXPECT_NEAR(d.at("Fh").get<double>(), 114.8052407, 1e-6);
        EXPECT_TRUE(d.at("allowed").get<bool>());
        EXPECT_TRUE(d.at("reason").is_null());
        for (std::size_t j = 0; j < 4; ++j)
            EXPECT_NEAR(d.at("forces").at(j).at("force").get<double>(), by_hand[j], 1e-7) << d.at("direction");
    }
    // Shortest decimals that read back to the doubles: the site's values as written.
    EXPECT_NE(read_file(in(run, "edificio.json")).find("\"ag\": 0.261,"), std::string::npos);
}

// DURAZ runs with Sd(T1)·λ as its coefficients: its forces, the ones handed on,
// are the chain's to single precision; the storeys of edificio.json keep DURAZ's.
TEST(TelaiSeismicAction, DurazGivesTheForcesOfTheSpectrum) {
    const auto& run = ntc_example();
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json building = doubles(in(run, "edificio.json"));
    const nlohmann::json& x = building.at("seismic_action").at("static").at("directions").at(0);
    const auto product = static_cast<float>(x.at("Sd_T1").get<double>() * x.at("lambda").get<double>());
    EXPECT_EQ(line_values(in(run, "2_duraz.dat"), 2), (std::vector<float>{product, 1, 1, 1, 1}));
    const nlohmann::json duraz = doubles(in(run, "2_duraz.json"));
    for (const nlohmann::json& s : duraz.at("results").at("storeys")) {
        const auto j = s.at("storey").get<std::size_t>() - 1;
        const double chain = x.at("forces").at(j).at("force").get<double>();
        EXPECT_NEAR(s.at("force").get<double>(), chain, 1e-6 * chain) << "storey " << j + 1;
        EXPECT_EQ(building.at("storeys").at(j).at("force"), s.at("force"));
    }
}

// azione_sismica.txt in the form of the suite's reports: code page 437 and CR LF,
// the table of each limit state with its corners, the forces of both kinds.
TEST(TelaiSeismicAction, TheTextIsAReportOfTheSuite) {
    const auto& run = ntc_example();
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string text = read_file(in(run, "azione_sismica.txt"));
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        ASSERT_TRUE(at > 0 && text[at - 1] == '\r') << "a line feed alone at byte " << at;
    EXPECT_NE(text.find("Unit\x85: tecniche (t, m)\r\n"), std::string::npos);
    // The plateau by hand: Se = 0.261·1.330424·2.36 = 0.81949, Sd = Se/3.9 = 0.21013.
    EXPECT_NE(text.find("\r\n   0.520    0.8195    0.2101   TC\r\n"), std::string::npos);
    const std::size_t slv = text.find("SPETTRI DI RISPOSTA SLV");
    ASSERT_NE(slv, std::string::npos);
    const std::string table = text.substr(slv, text.find("\r\n\r\n", slv) - slv);
    EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 3 + 84 - 1);   // title, two headings, the rows
    for (const char* corner : {"   TB\r", "   TC\r", "   TD\r"})
        EXPECT_EQ(table.find(corner), table.rfind(corner)) << corner;
    // The top storey along x: the chain's force, then DURAZ's as its report prints it.
    EXPECT_NE(text.find("\r\n      4     13.60      144.00        39.780         39.78\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n  analisi statica lineare ammessa\r\n"), std::string::npos);
}

TEST(TelaiSeismicAction, TheSheetsShowEachLimitStateWithItsPeriods) {
    const auto& run = ntc_example();
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string pdf = in(run, "spettri.pdf");
    EXPECT_EQ(telai::testing::pdf_page_count(pdf), 2);
    const std::string shown = telai::testing::pdf_text(pdf);
    for (const char* text : {"Spettri di risposta allo SLD - NTC 2018", "Spettri di risposta allo SLV - NTC 2018",
                             "TB = 0.173 s", "TC = 0.520 s", "TD = 2.644 s", "T1 = 0.531 s, Sd(T1) = 0.2056 g",
                             "Scale sugli assi", "Foglio 2 di 2"})
        EXPECT_NE(shown.find(text), std::string::npos) << text;
}

// Eurocode 8: the keys of its own code only. Three storeys of 3.5 + 2 x 3.0 m,
// 157.5, 157.5 and 120 t; ground B, type 1: S = 1.2, TB = 0.15, TC = 0.5, TD = 2 s.
//   T1 = 0.075·9.5^0.75 = 0.4058391758 s, on the plateau: Sd = 0.25·1.2·2.5/3 = 0.25 g
//   λ = 0.85 (3 storeys, T1 <= 2·TC); Fh = 0.25·435·0.85 = 92.4375 t
TEST(TelaiSeismicAction, Eurocode8KeepsToItsOwnKeys) {
    const auto run = run_chain(source_path("examples/edificio/tre_piani_controventato_EC8.toml"));
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json action = doubles(in(run, "edificio.json")).at("seismic_action");
    EXPECT_EQ(action.at("code"), "EC8");
    EXPECT_TRUE(action.at("topography").is_null());
    EXPECT_TRUE(action.at("ST").is_null());
    EXPECT_TRUE(action.at("q0").is_null());
    EXPECT_EQ(action.at("spectrum_type"), 1);
    ASSERT_EQ(action.at("limit_states").size(), 1u);
    const nlohmann::json& slv = action.at("limit_states").at(0);
    for (const char* ntc_only : {"F0", "Tc_star", "SS", "CC"}) EXPECT_FALSE(slv.contains(ntc_only)) << ntc_only;
    EXPECT_EQ(slv.at("S"), 1.2);
    EXPECT_EQ(slv.at("spectrum").size(), 81u);   // TB, TC and TD on the grid
    const nlohmann::json& x = action.at("static").at("directions").at(0);
    EXPECT_NEAR(x.at("T1").get<double>(), 0.4058391758, 1e-9);
    EXPECT_NEAR(x.at("Sd_T1").get<double>(), 0.25, 1e-12);
    EXPECT_EQ(x.at("lambda"), 0.85);
    EXPECT_NEAR(x.at("Fh").get<double>(), 92.4375, 1e-9);
    EXPECT_NE(read_file(in(run, "azione_sismica.txt")).find("Norma: Eurocodice 8"), std::string::npos);
}

// Where the code rules the static analysis out, the chain still computes and says
// why on the console, in the summary, in the text and in the document. Ground A,
// TC* = 0.3 s: 2.5·TC = 0.75 s, T1 = 1.5 s given; not regular in height, q = 4·0.8.
//   Sd(1.5) = 0.2·2.5/3.2·0.3/1.5 = 0.03125 g < 0.2·ag: 0.04 g; λ = 1 (2 storeys)
//   Fh = 0.04·720·1 = 28.8 t
TEST(TelaiSeismicAction, AStaticAnalysisTheCodeRulesOutIsSaidEverywhere) {
    const std::string action =
        "[sisma]\nnorma = \"NTC2018\"\nsuolo = \"A\"\ntopografia = \"T1\"\nregolare_in_altezza = false\n"
        "q0 = 4\nperiodo = 1.5\n[sisma.SLV]\nag = 0.2\nF0 = 2.5\nTc_star = 0.3\n";
    std::string text = square_building_text(20);
    text.replace(text.find("[sisma]\n"), std::string("[sisma]\ncoefficienti = [0.07, 1, 1, 1.2, 1]\n").size(), action);
    const auto run = run_chain(building_with_frames(text));
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string verdict = "analisi statica lineare non ammessa: l'edificio non \u00e8 regolare in altezza; "
                                "T1 = 1.50 s > 2.5\u00b7TC = 0.75 s";
    EXPECT_NE(run.console.find("2. Analisi statica lineare allo SLV, direzione y: T1 = 1.500 s, Sd(T1) = 0.0400 g, "
                               "\u03bb = 1.00, W = 720.00 t, Fh = 28.80 t; " + verdict + "\n"),
              std::string::npos)
        << run.console;
    EXPECT_NE(read_file(in(run, "riepilogo.txt")).find(verdict), std::string::npos);
    const std::string cp437 = "analisi statica lineare non ammessa: l'edificio non \x8A regolare in altezza; "
                              "T1 = 1.50 s > 2.5\xFATC = 0.75 s";
    EXPECT_NE(read_file(in(run, "azione_sismica.txt")).find(cp437), std::string::npos);
    const nlohmann::json x = doubles(in(run, "edificio.json")).at("seismic_action").at("static").at("directions").at(0);
    EXPECT_FALSE(x.at("allowed").get<bool>());
    EXPECT_EQ(x.at("reason"), verdict.substr(verdict.find(": ") + 2));
    EXPECT_NEAR(x.at("Fh").get<double>(), 28.8, 1e-12);
    // With a code the accidental eccentricity is 0.05 when the file gives none.
    EXPECT_TRUE(std::filesystem::exists(in(run, "4_quarne_piu.dat")));
}

TEST(TelaiSeismicAction, AWrongActionStopsBeforeAnythingRuns) {
    std::string text = square_building_text(20);
    text.replace(text.find("coefficienti = [0.07, 1, 1, 1.2, 1]\n"), 36,
                 "norma = \"EC8\"\nsuolo = \"B\"\nregolare_in_altezza = true\nq = 3\n[sisma.SLV]\nag = 2\n");
    const auto run = run_chain(building_with_frames(text));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.console, "");
    EXPECT_NE(run.errors.find("edificio.toml, riga 10: la chiave \"ag\" della tabella [sisma.SLV]"), std::string::npos)
        << run.errors;
    EXPECT_FALSE(std::filesystem::exists(run.folder));
}

// Without "norma" the chain writes what it always wrote: no text, no sheets, no key.
TEST(TelaiSeismicAction, WithoutACodeNothingIsAdded) {
    const auto run = run_chain(building_with_frames(square_building_text(20)));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(in(run, "azione_sismica.txt")));
    EXPECT_FALSE(std::filesystem::exists(in(run, "spettri.pdf")));
    EXPECT_FALSE(doubles(in(run, "edificio.json")).contains("seismic_action"));
    EXPECT_EQ(read_file(in(run, "riepilogo.txt")).find("Azione sismica"), std::string::npos);
    EXPECT_EQ(run.console.find("Analisi statica lineare"), std::string::npos);
}

// The [sisma] table the user's page shows is the one of the shipped example.
TEST(TelaiSeismicAction, TheUsersPageShowsTheExamplesTable) {
    const std::string page = read_file(source_path("docs/telai.md"));
    const std::size_t named = page.find("examples/edificio/quattro_piani_a_L_NTC2018.toml");
    ASSERT_NE(named, std::string::npos);
    std::string shown;
    std::size_t start = page.find("\n\n", named) + 2;
    for (std::size_t end = page.find('\n', start); end != std::string::npos; start = end + 1, end = page.find('\n', start)) {
        const std::string line = page.substr(start, end - start);
        if (!line.empty() && line.rfind("    ", 0) != 0) break;
        shown += (line.empty() ? "" : line.substr(4)) + "\n";
    }
    while (shown.size() > 1 && shown.substr(shown.size() - 2) == "\n\n") shown.pop_back();
    ASSERT_NE(shown.find("[sisma.SLV]"), std::string::npos) << shown;
    EXPECT_NE(read_file(source_path("examples/edificio/quattro_piani_a_L_NTC2018.toml")).find(shown), std::string::npos)
        << shown;
}

}  // namespace
