// The static analysis on the modes' periods, where the building file asks for
// the modal analysis: T1 of each direction is the period of its mode with the
// largest participating mass, and where the two directions' forces then differ
// DURAZ and QUARNE run once per direction, each frame under its own direction's
// forces, DULIK once with each direction's forces in its load case. Where the
// two periods coincide (or the file gives T1), one run as without the modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "chain_fixture.h"
#include "testing/pdf_text.h"
#include "testing/run_binary.h"

namespace {

namespace fs = std::filesystem;
using catena::testing::building_with_frames;
using catena::testing::document;
using catena::testing::doubles;
using catena::testing::in;
using catena::testing::line_values;
using catena::testing::run_chain;
using catena::testing::square_building_text;
using telai::testing::read_file;
using telai::testing::source_path;

// The L-shaped example asks for the modal analysis: its x frames are stiffer than
// its y frames, so the modes give the two directions different periods. Its
// tables in `tables_folder()`.
const std::string& tables_folder() {
    static const std::string folder = telai::testing::temp_dir("tabelle") + "/csv";
    return folder;
}

const catena::testing::ChainRun& l_shaped_modal() {
    static const catena::testing::ChainRun run =
        run_chain(source_path("examples/edificio/quattro_piani_a_L_modale.toml"), "", {"--csv", tables_folder()});
    return run;
}

// The storey forces of a DURAZ run, ground up, as its document gives them.
std::vector<float> duraz_forces(const catena::testing::ChainRun& run, const std::string& base) {
    std::vector<float> forces(4);
    const telai::Json doc = document(in(run, base + ".json"));
    for (const telai::Json& s : doc.at("results").at("storeys"))
        forces.at(s.at("storey").get<std::size_t>() - 1) = s.at("force").get<float>();
    return forces;
}

// Σ of the forces at and above each storey, ground up.
std::vector<double> shears_of(const std::vector<float>& forces) {
    std::vector<double> shears(forces.size());
    double above = 0;
    for (std::size_t j = forces.size(); j-- > 0;) shears[j] = above += forces[j];
    return shears;
}

TEST(TelaiStaticPeriods, EachDirectionsForcesComeFromTheSpectrumAtItsModesPeriod) {
    const auto& run = l_shaped_modal();
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json d = doubles(in(run, "edificio.json"));
    const nlohmann::json& directions = d.at("seismic_action").at("static").at("directions");
    double TC = 0;
    for (const nlohmann::json& s : d.at("seismic_action").at("limit_states"))
        if (s.at("name") == "SLV") TC = s.at("TC");
    std::array<double, 2> T1{}, Sd{};
    for (std::size_t k = 0; k < 2; ++k) {
        const std::string axis = k == 0 ? "x" : "y";
        // T1: the period of the mode with the largest participating mass along the direction.
        const nlohmann::json* fundamental = nullptr;
        for (const nlohmann::json& mode : d.at("modal").at("modes"))
            if (!fundamental || mode.at("mass_ratio").at(axis).get<double>() >
                                    fundamental->at("mass_ratio").at(axis).get<double>())
                fundamental = &mode;
        const nlohmann::json& dir = directions.at(k);
        T1[k] = dir.at("T1");
        Sd[k] = dir.at("Sd_T1");
        EXPECT_EQ(T1[k], fundamental->at("period").get<double>()) << axis;
        EXPECT_TRUE(d.at("seismic_action").at("static").at("C1").is_null());

        // DURAZ along the direction with its factor Sd(T1)·λ, giving Fi = Fh·zi·Wi / Σ zj·Wj.
        const std::string base = "2_duraz_" + axis;
        const std::vector<float> factors = line_values(in(run, base + ".dat"), 2);
        ASSERT_EQ(factors.size(), 5u);
        EXPECT_EQ(factors[0], static_cast<float>(Sd[k] * dir.at("lambda").get<double>())) << axis;
        const std::vector<float> forces = duraz_forces(run, base);
        double zw = 0;
        for (const nlohmann::json& s : d.at("storeys")) zw += s.at("level").get<double>() * s.at("weight").get<double>();
        for (std::size_t j = 0; j < 4; ++j) {
            const nlohmann::json& s = d.at("storeys").at(j);
            const double by_hand = dir.at("Fh").get<double>() * s.at("level").get<double>() * s.at("weight").get<double>() / zw;
            EXPECT_NEAR(forces[j], by_hand, 1e-5 * by_hand) << axis << j;
            EXPECT_EQ(static_cast<float>(s.at("force_" + axis).get<double>()), forces[j]) << axis << j;
        }
    }
    // Both periods past TC, where Sd falls as 1/T: the forces differ in that ratio.
    ASSERT_GT(std::min(T1[0], T1[1]), TC);
    EXPECT_NE(T1[0], T1[1]);
    EXPECT_NEAR(Sd[0] * T1[0], Sd[1] * T1[1], 1e-12 * Sd[0] * T1[0]);
    EXPECT_FALSE(fs::exists(in(run, "2_duraz.dat")));

    const std::string text = read_file(in(run, "azione_sismica.txt"));
    EXPECT_NE(text.find("per direzione, del modo con la massa partecipante maggiore lungo di essa\r\n"), std::string::npos);
    EXPECT_NE(text.find("sono quelle di DURAZ, una serie per direzione:\r\n"), std::string::npos);
    const std::string summary = read_file(in(run, "riepilogo.txt"));
    EXPECT_NE(summary.find("       peso    forza x    forza y\n"), std::string::npos) << summary;

    // The spectra's sheets mark both periods.
    char periods[64];
    std::snprintf(periods, sizeof periods, "T1 x = %.3f s, y = %.3f s", T1[0], T1[1]);
    EXPECT_NE(telai::testing::pdf_text(in(run, "spettri.pdf")).find(periods), std::string::npos) << periods;

    // The storeys' table: "forza y" and "taglio y" of the runs along y.
    const std::vector<float> forces_y = duraz_forces(run, "2_duraz_y");
    const std::vector<std::string> lines = [] {
        std::vector<std::string> l;
        std::istringstream in(read_file(tables_folder() + "/piani.csv"));
        for (std::string line; std::getline(in, line);) l.push_back(line);
        return l;
    }();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NE(lines[0].find(",forza x (t),forza y (t),taglio x (t),taglio y (t),"), std::string::npos) << lines[0];
    for (std::size_t j = 0; j < 4; ++j) {
        std::vector<std::string> cells;
        std::istringstream row(lines[j + 1]);
        for (std::string c; std::getline(row, c, ',');) cells.push_back(c);
        ASSERT_GE(cells.size(), 13u);
        EXPECT_EQ(std::strtof(cells[10].c_str(), nullptr), forces_y[j]) << j;
        EXPECT_EQ(std::strtof(cells[12].c_str(), nullptr),
                  static_cast<float>(d.at("storeys").at(j).at("shear_y").get<double>())) << j;
        EXPECT_NE(cells[10], cells[9]) << j;
    }
}

TEST(TelaiStaticPeriods, EachFrameAndQuarneAndDulikRunUnderTheirDirectionsForces) {
    const auto& run = l_shaped_modal();
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json d = document(in(run, "edificio.json"));
    const std::array<std::vector<float>, 2> forces = {duraz_forces(run, "2_duraz_x"), duraz_forces(run, "2_duraz_y")};
    const std::array<std::vector<double>, 2> shears = {shears_of(forces[0]), shears_of(forces[1])};

    // Each frame's stiffness run: its direction's forces, from the top floor down.
    for (const nlohmann::json& f : d.at("frames")) {
        const std::size_t k = f.at("direction") == "x" ? 0 : 1;
        const std::string name = f.at("name");
        std::string part = name;
        for (char& c : part) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::vector<float> given = line_values(in(run, "rigidezze/3_mistro_" + part + ".dat"), -1);
        EXPECT_EQ(given, std::vector<float>(forces[k].rbegin(), forces[k].rend())) << name;
    }

    // QUARNE per direction at each set of points: the storey shear of its
    // direction's forces; each frame's share the larger of its own direction's runs.
    std::array<std::array<nlohmann::json, 2>, 2> quarne;   // [direction][piu, meno]
    for (std::size_t k = 0; k < 2; ++k)
        for (std::size_t p = 0; p < 2; ++p) {
            const std::string base = std::string("4_quarne_") + (k == 0 ? "x" : "y") + (p == 0 ? "_piu" : "_meno");
            quarne[k][p] = document(in(run, base + ".json"));
            const nlohmann::json& storeys = quarne[k][p].at("results").at("storeys");
            for (const nlohmann::json& s : storeys) {
                const std::size_t j = s.at("storey").get<std::size_t>() - 1;
                EXPECT_NEAR(s.at("shear").get<float>(), shears[k][j], 1e-5 * shears[k][j]) << base << j;
            }
        }
    for (std::size_t j = 0; j < 4; ++j) {
        const nlohmann::json& s = d.at("storeys").at(j);
        for (std::size_t k = 0; k < 2; ++k) {
            float quarne_shear = 0;
            for (const nlohmann::json& q : quarne[k][0].at("results").at("storeys"))
                if (q.at("storey") == j + 1) quarne_shear = q.at("shear");
            EXPECT_EQ(s.at(k == 0 ? "shear_x" : "shear_y").get<float>(), quarne_shear) << j;
        }
    }
    std::array<long, 2> number = {0, 0};
    for (const nlohmann::json& f : d.at("frames")) {
        const std::string axis = f.at("direction");
        const std::size_t k = axis == "x" ? 0 : 1;
        ++number[k];
        for (std::size_t j = 0; j < 4; ++j) {
            float largest = 0;
            for (std::size_t p = 0; p < 2; ++p)
                for (const nlohmann::json& s : quarne[k][p].at("results").at("storeys"))
                    if (s.at("storey") == j + 1)
                        for (const nlohmann::json& share : s.at(axis).at("frames"))
                            if (share.at("direction") == axis && share.at("frame") == number[k] &&
                                std::fabs(share.at("total").get<float>()) > std::fabs(largest))
                                largest = share.at("total");
            EXPECT_EQ(f.at("share_quarne").at(j).get<float>(), largest) << f.at("name") << j;
        }
    }

    // DULIK once: its load case along x carries the x forces, along y the y forces;
    // the frames of a direction carry the whole storey shear of its case.
    EXPECT_FALSE(fs::exists(in(run, "5_dulik_x_piu.dat")));
    const nlohmann::json dulik = document(in(run, "5_dulik_piu.json"));
    for (const nlohmann::json& lc : dulik.at("results").at("load_cases")) {
        const std::size_t k = lc.at("case") == 1 ? 0 : 1;
        double base_shear = 0;
        for (const nlohmann::json& f : lc.at("frames"))
            if (f.at("direction") == (k == 0 ? "x" : "y"))
                for (const nlohmann::json& s : f.at("storeys"))
                    if (s.at("storey") == 1) base_shear += s.at("shear").get<float>();
        EXPECT_NEAR(base_shear, shears[k][0], 1e-4 * shears[k][0]) << k;
    }
}

// The square building of the fixture with NTC 2018 and the modal analysis asked
// for; `more` the keys after "analisi".
std::string square_modal_text(const std::string& more) {
    std::string text = square_building_text(20);
    text.replace(text.find("coefficienti = [0.07, 1, 1, 1.2, 1]\n"), 36,
                 "norma = \"NTC2018\"\nsuolo = \"C\"\ntopografia = \"T1\"\nregolare_in_altezza = true\nq0 = 3.9\n"
                 "analisi = \"modale\"\n" + more + "[sisma.SLV]\nag = 0.25\nF0 = 2.4\nTc_star = 0.3\n");
    return text;
}

// Frames alike along x and along y on a square plan: the two periods coincide,
// and DURAZ and QUARNE run once, under the names of a run without the modes. A T1
// given in the file is kept, for both directions.
TEST(TelaiStaticPeriods, WhereTheTwoDirectionsShareTheirForcesOneRunServesBoth) {
    struct Case {
        const char* what;
        std::string more;
        std::map<std::string, std::string> files;
        double T1;   // 0: from the modes
    };
    const std::vector<Case> cases = {
        {"every frame alike", "", {{"b.dat", catena::testing::frame_a()}}, 0},
        {"T1 given", "periodo = 0.4\n", {}, 0.4},
    };
    for (const Case& c : cases) {
        const auto run = run_chain(building_with_frames(square_modal_text(c.more), c.files));
        ASSERT_EQ(run.status, 0) << c.what << run.errors;
        const nlohmann::json d = doubles(in(run, "edificio.json"));
        const nlohmann::json& directions = d.at("seismic_action").at("static").at("directions");
        EXPECT_EQ(directions.at(0).at("T1"), directions.at(1).at("T1")) << c.what;
        if (c.T1 > 0) {
            EXPECT_EQ(directions.at(0).at("T1").get<double>(), c.T1) << c.what;
        }
        // A code gives the accidental eccentricity: QUARNE and DULIK at two sets of points.
        for (const char* name : {"2_duraz.dat", "4_quarne_piu.dat", "4_quarne_meno.dat", "5_dulik_piu.dat"})
            EXPECT_TRUE(fs::exists(in(run, name))) << c.what << ": " << name;
        for (const char* name : {"2_duraz_x.dat", "2_duraz_y.dat", "4_quarne_x_piu.dat", "4_quarne_y_piu.dat"})
            EXPECT_FALSE(fs::exists(in(run, name))) << c.what << name;
        for (const nlohmann::json& s : d.at("storeys")) {
            EXPECT_EQ(s.at("force_x"), s.at("force_y")) << c.what;
            EXPECT_EQ(s.at("shear_x"), s.at("shear_y")) << c.what;
        }
        EXPECT_NE(run.console.find("2. DURAZ, forze sismiche di piano: "), std::string::npos) << run.console;
    }
}

// Before anything runs, the chain cannot know whether the modes will give the two
// directions different forces: an input under a name of either way is refused.
TEST(TelaiStaticPeriods, AnInputUnderTheNameOfARunPerDirectionIsRefused) {
    for (const char* name : {"4_quarne_y_piu.dat", "4_quarne_piu.dat"}) {
        std::string text = square_modal_text("");
        text.replace(text.find("dati = \"b.dat\""), 14, std::string("dati = \"") + name + "\"");
        const std::string building = building_with_frames(text, {{name, catena::testing::frame_b()}});
        const auto run = run_chain(building, std::filesystem::path(building).parent_path().string());
        EXPECT_EQ(run.status, 1) << name << run.errors;
        EXPECT_NE(run.errors.find(std::string("\u00e8 il file ") + name + " che la catena scrive"), std::string::npos)
            << run.errors;
        EXPECT_EQ(run.console, "") << name;
    }
}

}  // namespace
