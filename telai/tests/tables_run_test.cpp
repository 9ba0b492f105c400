// telai --csv DIR and --csv-it DIR: the document's figures as CSV tables, in the
// two styles of the programs' tables, and the folders refused before any
// program runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "chain_fixture.h"
#include "testing/run_binary.h"

namespace {

namespace fs = std::filesystem;
using catena::testing::document;
using catena::testing::run_chain;
using catena::testing::square_building;
using telai::Json;
using telai::testing::read_file;
using telai::testing::run_binary;
using telai::testing::source_path;
using telai::testing::temp_dir;

float number(const Json& j) { return j.is_number_integer() ? static_cast<float>(j.get<long>()) : j.get<float>(); }

// A plain CSV file as rows of cells (no quoted cells in these tables).
std::vector<std::vector<std::string>> rows(const std::string& path) {
    std::vector<std::vector<std::string>> table;
    std::istringstream in(read_file(path));
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.back(), '\r') << path;
        line.pop_back();
        table.emplace_back();
        std::istringstream cells(line);
        for (std::string cell; std::getline(cells, cell, ',');) table.back().push_back(cell);
        if (line.back() == ',') table.back().emplace_back();
    }
    return table;
}

float cell(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

// The Italian style: the same file with ';' between the cells and the decimal comma.
std::string as_italian(std::string plain) {
    for (char& c : plain) c = c == ',' ? ';' : c == '.' ? ',' : c;
    return plain;
}

TEST(TelaiTables, TheTablesHoldTheDocumentsFiguresInBothStyles) {
    const std::string plain = temp_dir("tabelle") + "/csv", italian = temp_dir("tabelle") + "/csv-it";
    const auto run = run_chain(square_building(14, "unita = \"SI\"\neccentricita_accidentale = 0.05\n"), "",
                               {"--csv", plain, "--csv-it=" + italian});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.console.find("Tabelle CSV in " + plain + ": piani.csv telai.csv\n"), std::string::npos)
        << run.console;
    const Json building = document(run.folder + "/edificio.json");

    const auto storeys = rows(plain + "/piani.csv");
    ASSERT_EQ(storeys.size(), 3u);
    EXPECT_EQ(storeys[0][8], "forza (kN)");
    const std::vector<std::string> keys = {"height", "level", "area", "", "", "radius_of_gyration", "weight", "force",
                                           "force_x", "force_y", "shear_x", "shear_y"};
    for (std::size_t j = 0; j < 2; ++j) {
        const Json& s = building.at("storeys").at(j);
        const auto& row = storeys[j + 1];
        ASSERT_EQ(row.size(), 15u);
        EXPECT_EQ(row[0], std::to_string(j + 1));
        for (std::size_t k = 0; k < keys.size(); ++k)
            if (!keys[k].empty()) {
                EXPECT_EQ(cell(row[k + 1]), number(s.at(keys[k]))) << keys[k];
            }
        EXPECT_EQ(cell(row[4]), number(s.at("centroid").at("x")));
        EXPECT_EQ(cell(row[14]), number(s.at("stiffness_centre").at("y")));
    }

    // A row per frame and storey: QUARNE's three shares and DULIK's total under
    // each action, with the sign of the eccentricity that gave them.
    const auto frames = rows(plain + "/telai.csv");
    ASSERT_EQ(frames.size(), 1u + 6 * 2);
    EXPECT_EQ(frames[0][6], "QUARNE x traslazionale (kN)");
    EXPECT_EQ(frames[0][13], "QUARNE y segno dell'eccentricit\u00e0");
    EXPECT_EQ(frames[0][16], "DULIK y totale (kN)");
    for (std::size_t r = 1; r < frames.size(); ++r) {
        const auto& row = frames[r];
        ASSERT_EQ(row.size(), 18u);
        const Json& f = building.at("frames").at((r - 1) / 2);
        const std::size_t j = (r - 1) % 2;
        EXPECT_EQ(row[0], f.at("name").get<std::string>());
        EXPECT_EQ(row[1], f.at("number").dump());
        EXPECT_EQ(row[2], f.at("direction").get<std::string>());
        EXPECT_EQ(row[4], std::to_string(j + 1));
        EXPECT_EQ(cell(row[5]), number(f.at("stiffness").at(j)));
        std::size_t k = 6;
        for (const char* axis : {"share_x", "share_y"}) {
            const Json& q = f.at("quarne").at(axis).at(j);
            for (const char* part : {"translational", "torsional", "total"}) EXPECT_EQ(cell(row[k++]), number(q.at(part)));
            EXPECT_EQ(row[k++], q.at("eccentricity_sign").dump());
        }
        for (const char* axis : {"share_x", "share_y"}) {
            const Json& d = f.at("dulik").at(axis).at(j);
            EXPECT_EQ(cell(row[k++]), number(d.at("total")));
            EXPECT_EQ(row[k++], d.at("eccentricity_sign").dump());
        }
    }
    // The Italian style opens with the byte-order mark a spreadsheet reads UTF-8 by.
    for (const char* name : {"piani.csv", "telai.csv"})
        EXPECT_EQ(read_file(italian + "/" + name), "\xEF\xBB\xBF" + as_italian(read_file(plain + "/" + name))) << name;
}

// With a code in [sisma], the spectra of each limit state and the static
// forces of each direction, the chain's doubles as the document has them.
TEST(TelaiTables, TheSeismicActionGivesTheSpectraAndTheStaticForces) {
    const std::string plain = temp_dir("tabelle") + "/csv";
    const auto run = run_chain(source_path("examples/edificio/quattro_piani_a_L_NTC2018.toml"), "", {"--csv", plain});
    ASSERT_EQ(run.status, 0) << run.errors;
    const nlohmann::json action = nlohmann::json::parse(read_file(run.folder + "/edificio.json")).at("seismic_action");
    const auto spectra = rows(plain + "/spettri.csv");
    EXPECT_EQ(spectra[0], (std::vector<std::string>{"stato limite", "T (s)", "Se (g)", "Sd (g)"}));
    std::size_t r = 1;
    for (const nlohmann::json& state : action.at("limit_states"))
        for (const nlohmann::json& point : state.at("spectrum")) {
            ASSERT_LT(r, spectra.size());
            EXPECT_EQ(spectra[r][0], state.at("name").get<std::string>());
            EXPECT_EQ(std::strtod(spectra[r][1].c_str(), nullptr), point.at("T").get<double>());
            EXPECT_EQ(std::strtod(spectra[r][3].c_str(), nullptr), point.at("Sd").get<double>());
            ++r;
        }
    EXPECT_EQ(r, spectra.size());
    const auto forces = rows(plain + "/forze_statiche.csv");
    ASSERT_EQ(forces.size(), 1u + 2 * 4);
    EXPECT_EQ(forces[0][3], "forza (t)");
    for (std::size_t d = 0; d < 2; ++d)
        for (std::size_t j = 0; j < 4; ++j) {
            const auto& row = forces[1 + 4 * d + j];
            EXPECT_EQ(row[0], d == 0 ? "x" : "y");
            EXPECT_EQ(std::strtod(row[3].c_str(), nullptr),
                      action.at("static").at("directions").at(d).at("forces").at(j).at("force").get<double>());
        }
}

// Folders the tables cannot go to: the two styles in one folder is a usage
// error, before anything is read; a folder that cannot be made, or is a file,
// stops the chain before any program runs.
TEST(TelaiTables, AFolderThatCannotTakeTheTablesStopsTheChainBeforeAnyProgram) {
    const std::string building = square_building(20);
    const std::string dir = fs::path(building).parent_path().string();
    telai::testing::write_file(dir + "/un_file", "");
    struct Case {
        std::vector<std::string> options;
        int status;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--csv", "tab", "--csv-it", "tab"}, 2, "telai: --csv e --csv-it scriverebbero gli stessi file nella cartella tab"},
        {{"--csv"}, 2, "opzione sconosciuta o incompleta: --csv\nUso: telai EDIFICIO.toml [--output CARTELLA] [--trace "},
        {{"--csv-it="}, 2, "opzione sconosciuta o incompleta: --csv-it="},
        {{"--csv", "manca/tab"}, 2, "telai: la cartella CSV manca/tab non si pu\u00f2 creare"},
        {{"--csv-it", "un_file"}, 2, "telai: la cartella CSV un_file non \u00e8 una cartella"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {building, "--output", "calcolo"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto run = run_binary("telai", args, "", dir);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
        EXPECT_FALSE(fs::exists(dir + "/calcolo/1_zento_piano_1.dat")) << c.message;
    }
}

}  // namespace
