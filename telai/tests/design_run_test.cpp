// Every frame designed under its own seismic share and the vertical loads of its
// floors: the frames' storey forces add up to the building's, the design reports
// are the programs' own on the files the chain wrote, the envelope names the
// combinations that give its values, and a fixed-ended beam gives the closed form.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "chain_fixture.h"
#include "core/text.h"
#include "testing/run_binary.h"

namespace {

using catena::testing::building_with_frames;
using catena::testing::document;
using catena::testing::in;
using catena::testing::run_chain;
using catena::testing::square_building_text;
using telai::Json;
using telai::testing::read_file;
using telai::testing::source_path;

float number(const Json& j) { return j.is_number_integer() ? static_cast<float>(j.get<long>()) : j.get<float>(); }

std::string replaced_all(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// The square building with vertical loads: the floors span along y onto the
// frames parallel to x (5, 10 and 5 m of floor: 400 m2), none on those along y.
std::string loaded_square(const std::string& top = "unita = \"tecniche\"\n", const std::string& loads =
                                                                                 "G1 = 0.4\nG2 = 0.3\nQ = 0.2\n") {
    std::string text = replaced_all(square_building_text(20, top), "carico = 0.9\n", loads);
    for (const auto& [frame, width] : {std::pair{"X1", "5"}, {"X2", "10"}, {"X3", "5"}, {"Y1", "0"}, {"Y2", "0"}, {"Y3", "0"}})
        text = replaced_all(text, std::string("nome = \"") + frame + "\"\n",
                            std::string("nome = \"") + frame + "\"\nlarghezza_di_influenza = " + width + "\n");
    return text;
}

const catena::testing::ChainRun& example_run() {
    static const catena::testing::ChainRun run =
        run_chain(source_path("examples/edificio/quattro_piani_a_L_progetto.toml"));
    return run;
}

// In each run of the distribution (the eccentricity +e and -e) the frames of a
// direction carry the building's storey forces, and those across it none.
TEST(TelaiDesign, TheFramesStoreyForcesAddUpToTheBuildingsInEveryRun) {
    for (const char* distribution : {"quarne", "dulik"}) {
        const std::string text = replaced_all(loaded_square(), "[sisma]\n", std::string("[sisma]\nripartizione = \"") +
                                                                              distribution + "\"\n");
        const auto run = run_chain(building_with_frames(
            "eccentricita_accidentale = 0.05\n" + text));
        ASSERT_EQ(run.status, 0) << run.errors;
        const Json building = document(in(run, "edificio.json"));
        const Json& storeys = building.at("storeys");
        for (const char axis : {'x', 'y'})
            for (const int sign : {1, -1})
                for (std::size_t j = 0; j < storeys.size(); ++j) {
                    long double along = 0, across = 0;
                    for (const Json& f : building.at("frames")) {
                        const Json& design = f.at("design");
                        EXPECT_EQ(design.at("distribution"), distribution);
                        for (const Json& c : design.at("load_cases"))
                            if (c.at("kind") == "seismic" && c.at("direction") == std::string(1, axis) &&
                                c.at("eccentricity_sign") == sign)
                                (f.at("direction") == std::string(1, axis) ? along : across) +=
                                    number(c.at("storey_forces").at(j));
                    }
                    const long double force = number(storeys.at(j).at("force"));
                    const long double shear = number(storeys.at(j).at(axis == 'x' ? "shear_x" : "shear_y"));
                    EXPECT_NEAR(static_cast<double>(along), static_cast<double>(force), 1e-4 * static_cast<double>(shear))
                        << distribution << " " << axis << " " << sign << " storey " << j + 1;
                    EXPECT_NEAR(static_cast<double>(across), 0.0, 1e-4 * static_cast<double>(shear))
                        << distribution << " " << axis << " " << sign << " storey " << j + 1;
                }
        EXPECT_TRUE(contains(read_file(in(run, "sollecitazioni.txt")),
                             std::string("fra i telai: ") + (distribution[0] == 'q' ? "QUARNE" : "DULIK")));
    }
}

// A symmetric building loaded along x: the frames parallel to y take the torsion
// of the accidental eccentricity alone, and nothing without it.
TEST(TelaiDesign, ASymmetricBuildingsCrossFramesTakeOnlyTheEccentricTorsion) {
    for (const bool eccentric : {false, true}) {
        const auto run = run_chain(building_with_frames(
            (eccentric ? "eccentricita_accidentale = 0.05\n" : "") + loaded_square()));
        ASSERT_EQ(run.status, 0) << run.errors;
        const Json building = document(in(run, "edificio.json"));
        for (const Json& f : building.at("frames")) {
            if (f.at("direction") != "y") continue;
            int cases = 0;
            for (const Json& c : f.at("design").at("load_cases")) {
                if (c.at("kind") != "seismic" || c.at("direction") != "x") continue;
                ++cases;
                const Json& shares = f.at("quarne").at("share_x");
                for (std::size_t j = 0; j < shares.size(); ++j) {
                    const float force = number(c.at("storey_forces").at(j));
                    // Only the torque of the eccentricity turns the floors: none at the
                    // centroids, nor for the frame at the centre of stiffness (x = 10).
                    if (!eccentric || f.at("position") == 10) {
                        EXPECT_EQ(force, 0.0f) << f.at("name") << " storey " << j + 1;
                    } else {
                        EXPECT_NE(force, 0.0f) << f.at("name") << " storey " << j + 1;
                        EXPECT_EQ(number(shares.at(j).at("translational")), 0.0f);
                    }
                }
            }
            EXPECT_EQ(cases, eccentric ? 2 : 1) << f.at("name");
            EXPECT_EQ(f.at("design").at("combinations").size(), eccentric ? 17u : 9u);
        }
    }
}

// Each design report is the program's own on the design data file and the
// combinations file the chain wrote, and every value of the envelope is the
// value of the combination it names.
TEST(TelaiDesign, TheDesignReportIsTheProgramsAndTheEnvelopeItsCombinations) {
    const auto& run = example_run();
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const char* frame : {"x2", "y4"}) {
        const std::string base = std::string("7_mistro_") + frame;
        const std::string by_hand = telai::testing::temp_dir("progetto-a-mano");
        telai::testing::write_file(by_hand + "/d.dat", read_file(in(run, "progetto/" + base + ".dat")));
        telai::testing::write_file(by_hand + "/c.txt", read_file(in(run, "progetto/" + base + "_combinazioni.txt")));
        const auto r = telai::testing::run_binary("mistro", {"--data", "d.dat", "--output", "R.TXT", "--combinations", "c.txt"},
                                                  "", by_hand);
        ASSERT_EQ(r.status, 0) << r.console;
        EXPECT_EQ(read_file(by_hand + "/R.TXT"), read_file(in(run, "progetto/" + telai::capitals(base) + ".TXT")));

        const Json doc = document(in(run, "progetto/" + base + ".json"));
        std::map<std::string, const Json*> combination;
        for (const Json& c : doc.at("results").at("combinations")) combination[c.at("name")] = &c;
        EXPECT_EQ(combination.size(), 17u);
        for (const Json& beam : doc.at("results").at("envelope").at("beams"))
            for (const char* action : {"moment_left", "moment_right", "shear_left", "shear_right"}) {
                const Json& e = beam.at(action);
                for (const auto& [value, named] : {std::pair{"max", "max_combination"}, {"min", "min_combination"}}) {
                    bool found = false;
                    for (const Json& b : combination.at(e.at(named))->at("beams"))
                        if (b.at("span") == beam.at("span") && b.at("floor") == beam.at("floor"))
                            found = number(b.at(action)) == number(e.at(value));
                    EXPECT_TRUE(found) << frame << " " << action << " " << value;
                }
            }
    }
    // The chain's text gives the same envelope, member by member.
    const std::string text = read_file(in(run, "sollecitazioni.txt"));
    EXPECT_TRUE(contains(text, "TELAIO X1 (telaio 1 x), MISTRO: relazione progetto/7_MISTRO_X1.TXT\r\n")) << text;
    EXPECT_TRUE(contains(text, "l'alternanza dei carichi non \x8a considerata")) << text;
}

// A fixed-ended beam (its nodes fixed in rotation and vertically, free to sway
// with the columns) under the vertical loads: the closed-form end moments
// w·L²/12 in the cases G1 and G2, and the fundamental combination their factored sum.
TEST(TelaiDesign, AFixedEndedBeamGivesTheClosedFormEndMoments) {
    const std::string portal =
        "\"PORTALE CON TRAVE INCASTRATA\"\r\n4 3 0 1\r\n0 0 111\r\n0 3 011\r\n6 3 011\r\n6 0 111\r\n300000\r\n"
        "0.30 0.50\r\n1 2 1\r\n2 3 1\r\n4 3 1\r\n";
    std::string text =
        "titolo = \"UN PIANO\"\nunita = \"tecniche\"\n[sisma]\ncoefficienti = [0.1, 1, 1, 1, 1]\n"
        "[[piano]]\naltezza = 3\npianta = [[0, 0], [6, 0], [6, 6], [0, 6]]\nG1 = 0.4\nG2 = 0.25\nQ = 0.2\n";
    for (const auto& [name, direction, position, width] :
         {std::tuple{"X1", "x", "0", "3"}, {"X2", "x", "6", "3"}, {"Y1", "y", "0", "0"}, {"Y2", "y", "6", "0"}})
        text += std::string("[[telaio]]\nnome = \"") + name + "\"\ndirezione = \"" + direction + "\"\nposizione = " +
                position + "\nprogramma = \"korvel\"\ndati = \"p.dat\"\nlarghezza_di_influenza = " + width + "\n";
    const auto run = run_chain(building_with_frames(text, {{"p.dat", portal}}));
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json doc = document(in(run, "progetto/7_korvel_x1.json"));
    const Json& cases = doc.at("results").at("load_conditions");
    const double L = 6;
    const double G[] = {3 * 0.4f, 3 * 0.25f, 3 * 0.2f};   // t/m on the beam: width times the area load
    for (int k = 0; k < 3; ++k) {
        const Json& beam = cases.at(k).at("members").at(1);
        const double closed_form = -G[k] * L * L / 12;      // hogging at both ends
        EXPECT_NEAR(number(beam.at("start").at("M")), closed_form, 1e-5 * std::fabs(closed_form)) << k;
        EXPECT_NEAR(number(beam.at("end").at("M")), closed_form, 1e-5 * std::fabs(closed_form)) << k;
    }
    const Json& slu = doc.at("results").at("combinations").at(0);
    ASSERT_EQ(slu.at("name"), "SLU");
    const auto M = [&](int k) { return static_cast<long double>(number(cases.at(k).at("members").at(1).at("start").at("M"))); };
    EXPECT_EQ(number(slu.at("members").at(1).at("start").at("M")),
              static_cast<float>(1.3f * M(0) + 1.5f * M(1) + 1.5f * M(2)));
    // The envelope of the chain: the beam's most hogging moment is the fundamental one.
    const Json building = document(in(run, "edificio.json"));
    const Json& member = building.at("frames").at(0).at("design").at("members").at(1);
    EXPECT_EQ(member.at("member"), 2);
    EXPECT_EQ(member.at("start").at("M").at("min_combination"), "SLU");
    EXPECT_EQ(number(member.at("start").at("M").at("min")), number(slu.at("members").at(1).at("start").at("M")));
}

// The seismic weight of a storey from its vertical loads: (G1 + G2 + ψ2·Q) × area,
// and with Eurocode 8 (G1 + G2 + φ·ψ2·Q) × area, φ 1 at the top and 0.5 below.
TEST(TelaiDesign, TheSeismicWeightsComeFromTheVerticalLoads) {
    const auto run = run_chain(building_with_frames(loaded_square("unita = \"tecniche\"\n", "G1 = 0.4\nG2 = 0.3\nQ = 0.2\npsi2 = 0.6\n")));
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<float> weights = catena::testing::line_values(in(run, "2_duraz.dat"), 4);
    for (float w : weights)
        EXPECT_EQ(w, static_cast<float>(400.0L * (static_cast<long double>(0.4f) + 0.3f + static_cast<long double>(0.6f) * 0.2f)));
    // Eurocode 8: φ·ψ2 on Q, φ 0.5 below the top storey and 1 at the top; the
    // fundamental combination of EN 1990.
    const std::string ec8 = replaced_all(
        loaded_square(), "[sisma]\ncoefficienti = [0.07, 1, 1, 1.2, 1]\n",
        "[sisma]\nnorma = \"EC8\"\nsuolo = \"B\"\nregolare_in_altezza = true\nq = 3\n[sisma.SLV]\nag = 0.25\n");
    const auto eurocode = run_chain(building_with_frames(ec8));
    ASSERT_EQ(eurocode.status, 0) << eurocode.errors;
    const std::vector<float> ec8_weights = catena::testing::line_values(in(eurocode, "2_duraz.dat"), 4);
    ASSERT_EQ(ec8_weights.size(), 2u);
    for (const auto& [j, phi] : {std::pair{0, 0.5L}, {1, 1.0L}})
        EXPECT_EQ(ec8_weights.at(static_cast<std::size_t>(j)),
                  static_cast<float>(400.0L * (static_cast<long double>(0.4f) + 0.3f + static_cast<long double>(0.3f) * phi * 0.2f)))
            << j;
    EXPECT_TRUE(contains(read_file(in(eurocode, "progetto/7_mistro_x1_combinazioni.txt")), "\"SLU\", 1, 1.35, 2, 1.35, 3, 1.5, 0\r\n"));
    EXPECT_TRUE(contains(read_file(in(eurocode, "sollecitazioni.txt")), "SLU = 1.35 G1 + 1.35 G2 + 1.5 Q (EN 1990, 6.10)"));

    // Two values of ψ2: two Q cases, each with its own factor in the seismic combinations.
    const std::string two = replaced_all(loaded_square(), "Q = 0.2\n", "Q = 0.2\npsi2 = 0.6\n");
    const std::string mixed = two.substr(0, two.find("psi2 = 0.6")) + two.substr(two.find("psi2 = 0.6") + 11);
    const auto both = run_chain(building_with_frames(mixed));
    ASSERT_EQ(both.status, 0) << both.errors;
    const std::string combinations = read_file(in(both, "progetto/7_mistro_x1_combinazioni.txt"));
    EXPECT_TRUE(contains(combinations, "\"SLU\", 1, 1.3, 2, 1.5, 3, 1.5, 4, 1.5, 0\r\n")) << combinations;
    EXPECT_TRUE(contains(combinations, "\"SIS+X+.3Y\", 1, 1, 2, 1, 3, 0.3, 4, 0.6, 5, 1, 6, 0.3, 0\r\n")) << combinations;
}

// What the building file gives wrong is refused before anything runs, naming the
// storey or the frame and the key.
struct WrongDesignInput {
    const char* what;
    bool loaded;               // the square building with vertical loads, or without
    std::string from, to;      // the first `from` of the building file made `to`
    std::map<std::string, std::string> files;
    std::vector<std::string> message;
};

class TelaiDesignInput : public ::testing::TestWithParam<WrongDesignInput> {};

TEST_P(TelaiDesignInput, IsRefusedBeforeAnythingRuns) {
    const WrongDesignInput& w = GetParam();
    std::string text = w.loaded ? loaded_square() : square_building_text(20);
    ASSERT_NE(text.find(w.from), std::string::npos) << w.from;
    text.replace(text.find(w.from), w.from.size(), w.to);
    const auto run = run_chain(building_with_frames(text, w.files));
    EXPECT_EQ(run.status, 1) << run.errors;
    EXPECT_EQ(run.console, "");
    for (const std::string& piece : w.message) EXPECT_TRUE(contains(run.errors, piece)) << piece << "\n" << run.errors;
    EXPECT_FALSE(std::filesystem::exists(run.folder));
}

const std::string ntc_modal =
    "[sisma]\nnorma = \"NTC2018\"\nsuolo = \"C\"\ntopografia = \"T1\"\nregolare_in_altezza = true\nq0 = 3.9\n"
    "analisi = \"modale\"\n[sisma.SLV]\nag = 0.261\nF0 = 2.36\nTc_star = 0.35\n";

INSTANTIATE_TEST_SUITE_P(
    EveryCase, TelaiDesignInput,
    ::testing::Values(
        WrongDesignInput{"weight_beside_loads", true, "G1 = 0.4\n", "G1 = 0.4\ncarico = 0.9\n", {},
                         {"riga 10: la chiave \"carico\" del piano 1 non va con i carichi verticali G1, G2 e Q"}},
        WrongDesignInput{"a_load_missing", true, "Q = 0.2\n", "", {}, {"manca la chiave \"Q\" del piano 1"}},
        WrongDesignInput{"phi_without_eurocode", true, "Q = 0.2\n", "Q = 0.2\nphi = 0.8\n", {},
                         {"la chiave \"phi\" del piano 1 vale solo con norma = \"EC8\""}},
        WrongDesignInput{"one_storey_without_loads", true, "G1 = 0.4\nG2 = 0.3\nQ = 0.2\n[[telaio]]",
                         "carico = 0.9\n[[telaio]]", {},
                         {"il piano 2 non ha i carichi verticali G1, G2 e Q, il piano 1 s\u00ec"}},
        WrongDesignInput{"width_missing", true, "larghezza_di_influenza = 0\n", "", {},
                         {"manca la chiave \"larghezza_di_influenza\" del telaio \"Y1\""}},
        WrongDesignInput{"width_per_storey", true, "larghezza_di_influenza = 5\n", "larghezza_di_influenza = [5, 5, 5]\n", {},
                         {"deve dare una larghezza per piano, dal basso: l'edificio ha 2 piani, l'elenco 3 valori"}},
        WrongDesignInput{"width_without_loads", false, "nome = \"X1\"\n", "nome = \"X1\"\nlarghezza_di_influenza = 5\n", {},
                         {"la chiave \"larghezza_di_influenza\" del telaio \"X1\" vale solo con i carichi verticali"}},
        WrongDesignInput{"modal_share_without_code", true, "[sisma]\n", "[sisma]\nripartizione = \"modale\"\n", {},
                         {"la chiave \"ripartizione\" della tabella [sisma] pu\u00f2 essere \"modale\" solo con l'analisi "
                          "modale di una norma"}},
        WrongDesignInput{"unknown_distribution", true, "[sisma]\n", "[sisma]\nripartizione = \"statica\"\n", {},
                         {"deve essere \"quarne\" o \"dulik\" o \"modale\", non \"statica\""}},
        WrongDesignInput{"dulik_where_it_does_not_run", true, "[sisma]\n", "dulik = false\n[sisma]\nripartizione = \"dulik\"\n",
                         {}, {"chiede \"dulik\", ma DULIK non si esegue: \"dulik = false\" nel file dell'edificio"}},
        WrongDesignInput{"modal_share_without_the_modal_analysis", false,
                         "[sisma]\ncoefficienti = [0.07, 1, 1, 1.2, 1]\n",
                         replaced_all(ntc_modal, "analisi = \"modale\"\n", "ripartizione = \"modale\"\n"), {},
                         {"\u00e8 \"modale\", ma l'analisi modale non si esegue"}},
        WrongDesignInput{"frame_storey_height", false, "titolo", "titolo",
                         {{"b.dat", replaced_all(catena::testing::frame_b(), "3.50", "3.60")}},
                         {"il telaio \"X2\" (b.dat): il piano 1 \u00e8 alto 3.6 m nel file del telaio e 3.5 m nel file "
                          "dell'edificio"}},
        WrongDesignInput{"column_top_off_its_floor", false, "titolo", "titolo",
                         {{"b.dat", replaced_all(catena::testing::frame_b(), "3.20  3.50\r\n",
                                                 "0  3.50\r\n3.2  3.2  3.3  3.2  3.2\r\n")}},
                         {"il telaio \"X2\" (b.dat): la testa del pilastro 3 del piano 2 sta a 6.80 m sopra la base, il "
                          "solaio del piano a 6.70 m"}},
        WrongDesignInput{"frame_outside_the_plan", false, "posizione = 20\nprogramma = \"mistro\"\ndati = \"a.dat\"\n[[telaio]]\nnome = \"Y1\"",
                         "posizione = 20.5\nprogramma = \"mistro\"\ndati = \"a.dat\"\n[[telaio]]\nnome = \"Y1\"", {},
                         {"il telaio \"X3\" sta in y = 20.5 m (chiave \"posizione\"), fuori dall'estensione delle piante "
                          "(y da 0 a 20 m)"}}),
    [](const ::testing::TestParamInfo<WrongDesignInput>& info) { return std::string(info.param.what); });

// What only looks unlikely is said on the console and in the summary, and the
// chain goes on: a modulus outside the range of concrete, a floor loaded twice.
TEST(TelaiDesign, UnlikelyInputIsAWarningNeverAStop) {
    std::string text = loaded_square();
    text.replace(text.find("larghezza_di_influenza = 10"), 27, "larghezza_di_influenza = 20");
    const auto run = run_chain(building_with_frames(text, {{"b.dat", replaced_all(catena::testing::frame_b(), "300000", "30000")}}));
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::string summary = read_file(in(run, "riepilogo.txt"));
    for (const std::string& warning :
         {std::string("il modulo di elasticit\u00e0 del telaio \"X2\" (b.dat) \u00e8 30000 kg/cm2, fuori dal campo del "
                      "calcestruzzo (da 150000 a 450000 kg/cm2)"),
          std::string("piano 2: le larghezze di influenza per le lunghezze delle travi dei solai fanno 600.00 m2, l'area "
                      "della pianta 400.00 m2 (+50.0%): una parte del solaio \u00e8 caricata due volte")}) {
        EXPECT_TRUE(contains(run.console, "Avvertenza: " + warning)) << run.console;
        EXPECT_TRUE(contains(summary, warning)) << summary;
    }
}

// A storey's θ between 0.1 and 0.2 multiplies every seismic case of its
// direction by 1/(1 - θ), the largest of the direction: the frames' seismic
// storey forces add up to the building's forces times that factor.
TEST(TelaiDesign, TheSecondOrderFactorMultipliesTheSeismicCases) {
    const std::string text = replaced_all(
        loaded_square("unita = \"tecniche\"\n", "G1 = 1.5\nG2 = 0.5\nQ = 0.2\n"),
        "[sisma]\ncoefficienti = [0.07, 1, 1, 1.2, 1]\n",
        "[sisma]\nnorma = \"NTC2018\"\nsuolo = \"D\"\ntopografia = \"T1\"\nregolare_in_altezza = true\nq0 = 3.9\n"
        "[sisma.SLV]\nag = 0.35\nF0 = 2.4\nTc_star = 0.4\n");
    const auto run = run_chain(building_with_frames(text, {{"b.dat", catena::testing::frame_a()}}));
    ASSERT_EQ(run.status, 0) << run.errors;
    const Json building = document(in(run, "edificio.json"));
    const nlohmann::json checks = catena::testing::doubles(in(run, "edificio.json")).at("seismic_action").at("static").at("checks");
    double theta = 0;
    for (const nlohmann::json& c : checks.at("storeys"))
        if (c.at("direction") == "x") theta = std::max(theta, c.at("theta").get<double>());
    ASSERT_GT(theta, 0.1);
    ASSERT_LE(theta, 0.2);
    const float factor = static_cast<float>(1 / (1 - theta));
    long double along = 0;
    for (const Json& f : building.at("frames")) {
        EXPECT_EQ(number(f.at("design").at("second_order_factor").at("x")), factor) << f.at("name");
        if (f.at("direction") != "x") continue;
        for (const Json& c : f.at("design").at("load_cases"))
            if (c.at("name") == "Ex e+") along += number(c.at("storey_forces").at(0));
    }
    const double force = number(building.at("storeys").at(0).at("force"));
    EXPECT_NEAR(static_cast<double>(along), factor * force, 1e-4 * force);
    EXPECT_TRUE(contains(run.console, "7. Effetti del secondo ordine: le azioni sismiche in x dei telai moltiplicate per "
                                      "1/(1 - \u03b8) = "))
        << run.console;
    EXPECT_TRUE(contains(read_file(in(run, "sollecitazioni.txt")), "Azioni sismiche moltiplicate per 1/(1 - theta): "));
}

// The modal distribution: each frame's program solves one case per mode used and
// direction and one for the accidental torsion, without combinations; the
// chain's design values are G1 + G2 + ψ2·Q ± E, E from the CQC of the modes'
// member actions, the torsion added, the directions combined.
TEST(TelaiDesign, TheModalDistributionCombinesTheModesMemberActions) {
    std::string text = read_file(source_path("examples/edificio/quattro_piani_a_L_modale.toml"));
    text = replaced_all(text, "dati = \"telai/", "dati = \"" + source_path("examples/edificio/telai") + "/");
    text = replaced_all(text, "carico = 0.95", "G1 = 0.35\nG2 = 0.25\nQ = 0.20\n#");
    text = replaced_all(text, "carico = 0.80", "G1 = 0.35\nG2 = 0.15\nQ = 0.05\npsi2 = 0\n#");
    for (const auto& [frame, width] : {std::pair{"X1", "3"}, {"X2", "4.5"}, {"X3", "3"}, {"Y1", "0"}, {"Y2", "0"},
                                       {"Y3", "0"}, {"Y4", "0"}, {"Y5", "0"}})
        text = replaced_all(text, std::string("nome = \"") + frame + "\"\n",
                            std::string("nome = \"") + frame + "\"\nlarghezza_di_influenza = " + width + "\n");
    const auto run = run_chain(building_with_frames(text));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_FALSE(std::filesystem::exists(in(run, "progetto/7_mistro_x2_combinazioni.txt")));
    const nlohmann::json building = catena::testing::doubles(in(run, "edificio.json"));
    std::vector<double> periods;
    for (const nlohmann::json& m : building.at("modal").at("modes"))
        if (periods.size() < building.at("modal").at("modes_used").get<std::size_t>()) periods.push_back(m.at("period"));
    const nlohmann::json& design = building.at("frames").at(1).at("design");
    EXPECT_EQ(design.at("distribution"), "modale");
    EXPECT_EQ(design.at("load_cases").size(), 4 + 2 * (periods.size() + 1));
    EXPECT_EQ(design.at("combinations").at(1).at("name"), "SIS+E");

    // The beam at the left of the top floor: its left moment by hand from the
    // program's own cases (the document of the design run).
    const Json doc = document(in(run, "progetto/7_mistro_x2.json"));
    const Json& cases = doc.at("results").at("load_cases");
    auto moment = [&](std::size_t c) { return static_cast<double>(number(cases.at(c).at("beams").at(0).at("moment_left"))); };
    auto direction = [&](std::size_t first) {
        double sum = 0;
        for (std::size_t i = 0; i < periods.size(); ++i)
            for (std::size_t j = 0; j < periods.size(); ++j) {
                const double beta = periods[j] / periods[i], xi = 0.05;
                const double rho = 8 * xi * xi * std::pow(beta, 1.5) / ((1 + beta) * ((1 - beta) * (1 - beta) + 4 * xi * xi * beta));
                sum += rho * moment(first + i) * moment(first + j);
            }
        return std::sqrt(sum) + std::fabs(moment(first + periods.size()));
    };
    const double Ex = direction(4), Ey = direction(4 + periods.size() + 1);
    const double E = std::max(Ex + 0.3 * Ey, 0.3 * Ex + Ey);
    const double gravity = moment(0) + moment(1) + static_cast<double>(0.3f) * moment(2);
    const nlohmann::json& M = design.at("members").at(0).at("start").at("M");
    EXPECT_EQ(design.at("members").at(0).at("floor"), 4);
    EXPECT_NEAR(M.at("min").get<double>(), std::min(gravity - E, 1.3 * moment(0) + 1.5 * moment(1) + 1.5 * (moment(2) + moment(3))),
                1e-5 * std::fabs(gravity - E));
    EXPECT_NEAR(M.at("max").get<double>(), std::max(gravity + E, 1.3 * moment(0) + 1.5 * moment(1) + 1.5 * (moment(2) + moment(3))),
                1e-5 * std::fabs(gravity + E));
    // The design report is MISTRO's own on the design data file, without combinations.
    const std::string by_hand = telai::testing::temp_dir("modale-a-mano");
    telai::testing::write_file(by_hand + "/d.dat", read_file(in(run, "progetto/7_mistro_x2.dat")));
    const auto r = telai::testing::run_binary("mistro", {"--data", "d.dat", "--output", "R.TXT"}, "", by_hand);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(read_file(by_hand + "/R.TXT"), read_file(in(run, "progetto/7_MISTRO_X2.TXT")));
    EXPECT_TRUE(contains(read_file(in(run, "sollecitazioni.txt")), "fra i telai: modale"));
}

}  // namespace
