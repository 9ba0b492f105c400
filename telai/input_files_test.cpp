// The files the building file names, read before anything runs: the frames'
// storeys against the building's, the frame without load cases, the floor nodes
// of a KORVEL frame, the plan of a ZENTO file.
#include "input_files.h"

#include <gtest/gtest.h>

#include "failures.h"
#include "testing/run_binary.h"

namespace {

using telai::testing::temp_dir;
using telai::testing::write_file;

// A portal of two storeys, 3.5 and 3.0 m, as MISTRO reads it.
const std::string two_storey_portal =
    "\"PORTALE DI DUE PIANI\"  2  2\r\n1  2  0\r\n3.00  3.50\r\n6.00\r\n300000\r\n"
    "0.30  0.60\r\n0.40  0.40\r\n1\r\n1\r\n2  2\r\n2  2\r\n";

catena::BuildingInput building_of(long storeys, const std::string& frame_text,
                                  catena::FrameProgram program = catena::FrameProgram::mistro,
                                  std::vector<long> floor_nodes = {}) {
    catena::BuildingInput b;
    b.file = "edificio.toml";
    for (long j = 0; j < storeys; ++j) {
        catena::StoreyInput s;
        s.height = j == 0 ? 3.5f : 3.0f;
        b.storeys.push_back(s);
    }
    catena::FrameInput f;
    f.name = "X1";
    f.program = program;
    f.data_as_written = "telai/x1.dat";
    f.data_file = temp_dir("telaio") + "/x1.dat";
    f.data_line = 17;
    f.floor_nodes = std::move(floor_nodes);
    f.floor_nodes_line = 18;
    write_file(f.data_file, frame_text);
    b.frames.push_back(f);
    return b;
}

// An empty string means that nothing was thrown, so a test that looks for a piece of the message
// fails in that case too.
std::string bad_input_of(const catena::BuildingInput& b) {
    try {
        catena::read_frame_files(b);
    } catch (const catena::BadInput& e) {
        return e.what();
    }
    return "";
}

TEST(TelaiFrameFiles, AMistroFrameReadsAsTheProgramReadsIt) {
    const auto frames = catena::read_frame_files(building_of(2, two_storey_portal + "0  0  0\r\n"));
    const catena::MistroFrame& m = frames.at(0).mistro;
    EXPECT_EQ(m.title, "PORTALE DI DUE PIANI");
    EXPECT_EQ(m.column_labels, (std::vector<float>{1, 2}));
    // The frame lists its storeys from the top, so 3.0 comes first, while building_of puts the 3.5
    // m ground storey first.
    EXPECT_EQ(m.storey_heights, (std::vector<float>{3.0f, 3.5f}));
    EXPECT_EQ(m.span_lengths, (std::vector<float>{6.0f}));
    EXPECT_EQ(m.section_types.at(1)[1], 0.4f);
    EXPECT_EQ(m.column_sections.at(1), (std::vector<float>{2, 2}));
}

TEST(TelaiFrameFiles, AStoreyCountOtherThanTheBuildingsNamesBothFiles) {
    const std::string message = bad_input_of(building_of(3, two_storey_portal));
    EXPECT_EQ(message.rfind("edificio.toml, riga 17: ", 0), 0u) << message;
    for (const char* piece : {"\"X1\"", "\"dati\"", "ha 2 piani nel suo file telai/x1.dat (riga 1)",
                              "l'edificio ne ha 3"})
        EXPECT_NE(message.find(piece), std::string::npos) << message;
}

TEST(TelaiFrameFiles, AFrameWithALoadCaseOrCutShortIsNamedWithItsLine) {
    const catena::BuildingInput loaded = building_of(2, two_storey_portal + "0  0  1\r\n10  5\r\n");
    std::string message = bad_input_of(loaded);
    EXPECT_EQ(message.rfind(loaded.frames[0].data_file + ", riga 12: ", 0), 0u) << message;
    EXPECT_NE(message.find("condizioni di carico"), std::string::npos) << message;
    EXPECT_NE(message.find("chiave \"dati\" alla riga 17 di edificio.toml"), std::string::npos) << message;

    const catena::BuildingInput cut = building_of(2, two_storey_portal.substr(0, two_storey_portal.size() - 12));
    message = bad_input_of(cut);
    EXPECT_EQ(message.rfind(cut.frames[0].data_file + ", riga 9: ", 0), 0u) << message;
    EXPECT_NE(message.find("il tipo dei pilastri del piano 2"), std::string::npos) << message;
}

// Nodes 1-2 the base; a portal of one bay on two floors with the floors' nodes
// in `floors`.
catena::KorvelFrame korvel_frame(const std::vector<std::pair<float, std::string>>& floors) {
    catena::KorvelFrame k;
    // Both base nodes stand at y = 0, so the heights given in `floors` are heights above the base.
    // The floors' nodes are numbered from 3.
    k.nodes = {{0, 0, "111", {}}, {5, 0, "111", {}}};
    for (const auto& [y, code] : floors) k.nodes.push_back({0, y, code, {}});
    return k;
}

// One case of the level search. `what` becomes the test's name, `carriers` are node numbers from
// 1, and an empty `problem` means the search must succeed. Otherwise `carriers` is empty and
// `problem` is a piece of the expected message.
struct FloorCase {
    const char* what;
    std::vector<std::pair<float, std::string>> floor_nodes;
    std::vector<long> carriers;
    const char* problem;
};

class TelaiFloorNodes : public ::testing::TestWithParam<FloorCase> {};

TEST_P(TelaiFloorNodes, FoundFromTheLevelsOfTheNodes) {
    const FloorCase& c = GetParam();
    // Storeys of 3.5 and 3.0 m put the floors at 3.5 and 6.5 m in every case.
    const catena::FloorNodes found = catena::floor_nodes_from_levels(korvel_frame(c.floor_nodes), {3.5f, 3.0f});
    EXPECT_EQ(found.nodes, c.carriers);
    if (*c.problem == '\0') EXPECT_EQ(found.problem, "");
    else EXPECT_NE(found.problem.find(c.problem), std::string::npos) << found.problem;
}

// In the second case nodes 4 and 5 are 5 mm apart and count as one level, carried by node 4. In
// the third, node 3 is fixed horizontally, so node 4 carries floor 1. The 7.0 m case has the right
// number of levels and fails only when 6.5 m is looked for.
INSTANTIATE_TEST_SUITE_P(
    Frames, TelaiFloorNodes,
    ::testing::Values(
        FloorCase{"one node a floor", {{3.5f, "000"}, {6.5f, "000"}}, {3, 4}, ""},
        FloorCase{"within a centimetre", {{3.5f, "000"}, {6.495f, "000"}, {6.5f, "000"}}, {3, 4}, ""},
        FloorCase{"the first free node", {{3.5f, "100"}, {3.5f, "0C0"}, {6.5f, "000"}}, {4, 5}, ""},
        FloorCase{"a ridge above the roof", {{3.5f, "000"}, {6.5f, "000"}, {8.0f, "000"}}, {},
                  "nodi a 3 quote sopra la base (3.50 m, 6.50 m, 8.00 m), l'edificio ha 2 piani"},
        FloorCase{"storey heights not the frame's", {{3.5f, "000"}, {7.0f, "000"}}, {},
                  "nessun nodo del telaio sta al livello del piano 2 (quota 6.50 m"},
        FloorCase{"a floor held horizontally", {{3.5f, "000"}, {6.5f, "100"}}, {}, "fissi orizzontalmente"}),
    [](const ::testing::TestParamInfo<FloorCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so every other
        // character is replaced: "one node a floor" becomes one_node_a_floor. The cast matters
        // because isalnum is undefined for negative values.
        std::string name;
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

TEST(TelaiFloorNodes, ListedOnePerStoreyEachOnce) {
    const catena::KorvelFrame k = korvel_frame({{3.5f, "000"}, {6.5f, "000"}});
    // Node 4 before node 3 shows that the list is returned as given, neither sorted nor matched to
    // levels.
    EXPECT_EQ(catena::floor_nodes_as_listed(k, {4, 3}, 2).nodes, (std::vector<long>{4, 3}));
    EXPECT_NE(catena::floor_nodes_as_listed(k, {3}, 2).problem.find("elenca 1 nodi, l'edificio ha 2 piani"),
              std::string::npos);
    EXPECT_NE(catena::floor_nodes_as_listed(k, {3, 5}, 2).problem.find("il nodo 5, il telaio ne ha 4"),
              std::string::npos);
    EXPECT_NE(catena::floor_nodes_as_listed(k, {3, 3}, 2).problem.find("due volte il nodo 3"), std::string::npos);
}

TEST(TelaiFloorNodes, AKorvelFrameWhoseFloorsCannotBeFoundNamesItsKey) {
    const std::string portal =
        "\"PORTALE\"\r\n4 3 0 1\r\n0 0 111\r\n0 3.5 000\r\n5 3.5 000\r\n5 0 111\r\n300000\r\n.3 .5\r\n"
        "1 2 1\r\n2 3 1\r\n4 3 1\r\n";
    // Nodes 2 and 3 both stand at 3.5 m and are free; node 2 comes first in the data and is
    // chosen.
    EXPECT_EQ(catena::read_frame_files(building_of(1, portal, catena::FrameProgram::korvel)).at(0).floor_nodes,
              (std::vector<long>{2}));
    std::string message = bad_input_of(building_of(2, portal, catena::FrameProgram::korvel));
    EXPECT_EQ(message.rfind("edificio.toml, riga 17: ", 0), 0u) << message;
    EXPECT_NE(message.find("chiave \"dati\""), std::string::npos) << message;
    message = bad_input_of(building_of(1, portal, catena::FrameProgram::korvel, {9}));
    EXPECT_EQ(message.rfind("edificio.toml, riga 18: ", 0), 0u) << message;
    EXPECT_NE(message.find("chiave \"nodi_di_piano\""), std::string::npos) << message;
}

TEST(TelaiPlanFiles, TheNumberedPlanOfAZentoFile) {
    const std::string path = temp_dir("pianta") + "/piante.dat";
    // The file holds a rectangle of 4 vertices, a triangle of 3 and a closing 0. The two storeys
    // share it and ask for plans 1 and 2.
    write_file(path, "4\r\n0, 0\r\n4, 0\r\n4, 3\r\n0, 3\r\n3\r\n0, 0\r\n6, 0\r\n0, 8\r\n0\r\n");
    catena::BuildingInput b;
    b.file = "edificio.toml";
    catena::StoreyInput s;
    s.plan_source = path;
    s.plan_as_written = "piante.dat";
    s.plan_line = 9;
    s.plan_number = 2;
    b.storeys = {s, s};
    b.storeys[0].plan_number = 1;
    catena::read_plan_files(b);
    ASSERT_EQ(b.storeys[0].plan.size(), 4u);
    ASSERT_EQ(b.storeys[1].plan.size(), 3u);
    // The third vertex of the triangle has y = 8, which shows that the rectangle was read past and
    // not mixed in.
    EXPECT_EQ(b.storeys[1].plan[2].y, 8.0f);

    // Asking for plan 3 meets the closing 0 as its vertex count, so the message must report 2
    // plans and name the key's line in the building file.
    b.storeys[1].plan_number = 3;
    try {
        catena::read_plan_files(b);
        FAIL();
    } catch (const catena::BadInput& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("ha 2 piante, la chiave \"pianta_numero\" chiede la 3"), std::string::npos) << message;
        EXPECT_NE(message.find("chiave \"pianta\" alla riga 9"), std::string::npos) << message;
    }
}

}  // namespace
