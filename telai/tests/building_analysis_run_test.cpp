// When DULIK analyses the building and when not: the reasons it is skipped, the
// frames' own data handed on as they are, the switches of the SI units.
#include <gtest/gtest.h>

#include <filesystem>

#include "chain_fixture.h"
#include "testing/run_binary.h"

namespace {

using catena::testing::building_with_frames;
using catena::testing::document;
using catena::testing::frame_a;
using catena::testing::run_chain;
using catena::testing::square_building_text;
using telai::testing::read_file;

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    return text.replace(text.find(from), from.size(), to);
}

// Frame B with per-column heights in its first storey: MISTRO reads the heights
// of the storey, then those of each column of the storeys whose height is 0.
const std::string per_column_heights =
    "\"TELAIO B, PILASTRI DI ALTEZZA DIVERSA\"  2  2\r\n1  2  3  4  5  0\r\n3.20  0\r\n"
    "3.5  3.5  3.6  3.6  3.5\r\n5  5  5  5\r\n300000\r\n0.30  0.60\r\n0.50  0.50\r\n1  1  1  1\r\n1  1  1  1\r\n"
    "2  2  2  2  2\r\n2  2  2  2  2\r\n";

struct Skip {
    const char* what;
    std::string top;                      // keys at the top of the building file
    std::map<std::string, std::string> files;
    const char* reason;
};

class TelaiDulikSkipped : public ::testing::TestWithParam<Skip> {};

TEST_P(TelaiDulikSkipped, SaysWhichConditionFails) {
    const Skip& s = GetParam();
    const auto run =
        run_chain(building_with_frames(square_building_text(20, "unita = \"tecniche\"\n" + s.top), s.files));
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_NE(run.console.find(std::string("5. DULIK non eseguito: ") + s.reason), std::string::npos) << run.console;
    EXPECT_FALSE(std::filesystem::exists(run.folder + "/5_dulik.dat"));
    EXPECT_TRUE(std::filesystem::exists(run.folder + "/edificio.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, TelaiDulikSkipped,
    ::testing::Values(
        Skip{"asked", "dulik = false\n", {}, "\"dulik = false\" nel file dell'edificio"},
        Skip{"two_moduli", "", {{"b.dat", replaced(catena::testing::frame_b(), "300000", "285000")}},
             "X1 (telaio 1 x) e X2 (telaio 2 x) hanno moduli di elasticit\u00e0 diversi (300000 e 285000)"},
        Skip{"per_column_heights", "", {{"b.dat", per_column_heights}},
             "il piano 1 di X2 (telaio 2 x) ha pilastri di altezza diversa"},
        // Within 1 cm the height is the building's, but not DULIK's, which takes the building's heights.
        Skip{"heights_not_the_buildings", "", {{"b.dat", replaced(catena::testing::frame_b(), "3.50", "3.505")}},
             "l'altezza del piano 1 di X2 (telaio 2 x) \u00e8 3.505 m, non quella del file dell'edificio (3.5 m)"}),
    [](const ::testing::TestParamInfo<Skip>& info) { return std::string(info.param.what); });

// The frame's file as the engineer wrote it, with the chain's load case after
// it, gives MISTRO's report byte for byte: the chain hands the frame on whole.
TEST(TelaiFrameData, TheChainsFrameIsTheFrameAsWritten) {
    const auto run = run_chain(building_with_frames(square_building_text(20, "unita = \"tecniche\"\n"),
                                                    {{"b.dat", per_column_heights}}));
    ASSERT_EQ(run.status, 0) << run.errors;
    const std::vector<float> forces = catena::testing::line_values(run.folder + "/rigidezze/3_mistro_x2.dat", -1);
    ASSERT_EQ(forces.size(), 2u);
    char load_case[128];
    std::snprintf(load_case, sizeof load_case, "0  0  1\r\n%.9g  %.9g\r\n", static_cast<double>(forces[0]),
                  static_cast<double>(forces[1]));
    const std::string by_hand = telai::testing::temp_dir("a-mano");
    telai::testing::write_file(by_hand + "/b.dat", per_column_heights + load_case);
    const auto r = telai::testing::run_binary("mistro", {"/R", "--data", "b.dat", "--output", "3_MISTRO_X2.TXT"}, "",
                                              by_hand);
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(read_file(by_hand + "/3_MISTRO_X2.TXT"), read_file(run.folder + "/rigidezze/3_MISTRO_X2.TXT"));
}

// In SI units every program gets its switch: kN in every document.
TEST(TelaiFrameData, SiUnitsReachEveryProgram) {
    const auto run = run_chain(building_with_frames(square_building_text(20, "unita = \"SI\"\n")));
    ASSERT_EQ(run.status, 0) << run.errors;
    for (const char* doc : {"2_duraz.json", "rigidezze/3_mistro_x1.json", "4_quarne.json", "5_dulik.json"}) {
        const telai::Json d = document(run.folder + "/" + doc);
        EXPECT_EQ(d.at("units").at("system"), "SI") << doc;
        EXPECT_EQ(d.at("units").at("force"), "kN") << doc;
    }
    EXPECT_EQ(document(run.folder + "/rigidezze/3_mistro_x1.json").at("switches"), telai::Json::parse(R"(["/R", "/SI"])"));
    EXPECT_NE(read_file(run.folder + "/riepilogo.txt").find("kN/mm"), std::string::npos);
}

}  // namespace
