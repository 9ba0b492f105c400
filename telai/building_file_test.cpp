// The building file as read: storeys from the ground up, names taken from the
// file's folder, and every wrong input named by its file, line and key.
#include "building_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "failures.h"
#include "testing/run_binary.h"
#include "unknown_keys.h"

namespace {

using telai::testing::temp_dir;
using telai::testing::write_file;

// Entry i is line i + 1 of the file, as the trailing numbers show. The tests use these numbers
// both to pick the line to spoil and in the messages they expect, so a line added or moved here
// changes the cases below. X2 is the one KORVEL frame, and the two storeys cover both forms of
// plan and of load.
const std::vector<std::string> good_lines = {
    "titolo = \"EDIFICIO DI PROVA\"",                  // 1
    "unita = \"SI\"",                                  // 2
    "[sisma]",                                         // 3
    "coefficienti = [0.07, 1, 1, 1.2, 1]",             // 4
    "[[piano]]",                                       // 5
    "altezza = 4",                                     // 6
    "pianta = [[0, 0], [20, 0], [20, 10], [0, 10]]",  // 7
    "carico = 9.5",                                    // 8
    "[[piano]]",                                       // 9
    "altezza = 3.2",                                   // 10
    "pianta = \"piante/tipo.dat\"",                    // 11
    "pianta_numero = 2",                               // 12
    "peso = 1500",                                     // 13
    "[[telaio]]",                                      // 14
    "nome = \"X1\"",                                   // 15
    "direzione = \"x\"",                               // 16
    "posizione = 0",                                   // 17
    "programma = \"mistro\"",                          // 18
    "dati = \"telai/a.dat\"",                          // 19
    "[[telaio]]",                                      // 20
    "nome = \"X2\"",                                   // 21
    "direzione = \"x\"",                               // 22
    "posizione = 10",                                  // 23
    "programma = \"korvel\"",                          // 24
    "dati = \"telai/k.dat\"",                          // 25
    "nodi_di_piano = [4, 7]",                          // 26
    "[[telaio]]",                                      // 27
    "nome = \"Y1\"",                                   // 28
    "direzione = \"y\"",                               // 29
    "posizione = 0",                                   // 30
    "programma = \"mistro\"",                          // 31
    "dati = \"telai/a.dat\"",                          // 32
    "[[telaio]]",                                      // 33
    "nome = \"Y2\"",                                   // 34
    "direzione = \"y\"",                               // 35
    "posizione = 20",                                  // 36
    "programma = \"mistro\"",                          // 37
    "dati = \"telai/a.dat\"",                          // 38
};

// Each entry gets its own newline, the last too. An empty entry stays as a blank line, so the
// later lines keep their numbers; an entry with a newline inside becomes two lines and pushes the
// later ones down by one.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// Writes only the TOML: the plan and frame data files it names are not created here. The path is
// returned because the tests look for it in the messages and in the resolved names.
std::string building_file(const std::string& text) {
    const std::string path = temp_dir("edificio") + "/edificio.toml";
    write_file(path, text);
    return path;
}

TEST(TelaiBuildingFile, StoreysFromTheGroundUpAndNamesBesideTheFile) {
    const std::string path = building_file(joined(good_lines));
    const catena::BuildingInput b = catena::read_building_file(path);
    EXPECT_EQ(b.title, "EDIFICIO DI PROVA");
    EXPECT_TRUE(b.si_units);
    // The comparison is exact, so the expected values must be float literals: 0.07 and 1.2 have no
    // exact binary form, and a float would not equal the double 0.07.
    EXPECT_EQ(b.force_factors[0], 0.07f);
    EXPECT_EQ(b.force_factors[3], 1.2f);
    ASSERT_EQ(b.storeys.size(), 2u);
    EXPECT_EQ(b.storeys[0].height, 4.0f);
    EXPECT_EQ(b.storeys[0].plan.size(), 4u);
    EXPECT_EQ(b.storeys[0].plan[2].x, 20.0f);
    EXPECT_EQ(*b.storeys[0].load_per_area, 9.5f);
    EXPECT_EQ(b.storeys[1].height, 3.2f);
    // The path ends in /edificio.toml, so cutting at the last slash leaves the folder under which
    // the relative names are expected.
    const std::string folder = path.substr(0, path.rfind('/'));
    EXPECT_EQ(b.storeys[1].plan_source, folder + "/piante/tipo.dat");
    EXPECT_EQ(b.storeys[1].plan_number, 2);
    EXPECT_EQ(*b.storeys[1].weight, 1500.0f);
    ASSERT_EQ(b.frames.size(), 4u);
    EXPECT_EQ(b.frames[1].program, catena::FrameProgram::korvel);
    EXPECT_EQ(b.frames[1].floor_nodes, (std::vector<long>{4, 7}));
    EXPECT_EQ(b.frames[1].data_file, folder + "/telai/k.dat");
    EXPECT_EQ(b.frames[1].data_line, 25);
    EXPECT_EQ(b.frames[2].direction, catena::Direction::y);
    // good_lines has no key for these two, so this checks what comes out when nothing is given: no
    // eccentricity, and the building analysis on.
    EXPECT_FALSE(b.eccentricity.has_value());
    EXPECT_TRUE(b.building_analysis);
}

// The good file with line `line` (from 1) replaced by `text` ("" removes it), and
// the pieces the message must hold.
struct WrongInput {
    // Also becomes the name of the test case, so it must stay unique once spaces and punctuation
    // are turned into underscores.
    const char* what;
    int line;
    const char* text;
    std::vector<std::string> message;
};

class TelaiBuildingFileWrong : public ::testing::TestWithParam<WrongInput> {};

TEST_P(TelaiBuildingFileWrong, NamesTheFileTheLineAndTheKey) {
    const WrongInput& w = GetParam();
    std::vector<std::string> lines = good_lines;
    // The line is not checked against the size of good_lines: a case must stay within 1 to 38.
    lines[static_cast<std::size_t>(w.line - 1)] = w.text;
    const std::string path = building_file(joined(lines));
    try {
        catena::read_building_file(path);
        FAIL() << "read without a word";
    } catch (const catena::BadInput& e) {
        const std::string message = e.what();
        // rfind from position 0 can match only at the very start, so the message must open with
        // the path and the line.
        EXPECT_EQ(message.rfind(path + ", riga ", 0), 0u) << message;
        for (const std::string& piece : w.message) EXPECT_NE(message.find(piece), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryClass, TelaiBuildingFileWrong,
    ::testing::Values(
        WrongInput{"decimal comma", 10, "altezza = 3,2",
                   {"riga 10, colonna 12: \"3,2\": il separatore decimale \u00e8 il punto (3.2)"}},
        WrongInput{"missing key", 10, "", {"riga 9:", "manca la chiave \"altezza\" del piano 2"}},
        WrongInput{"title opening with a quote", 1, "titolo = '\"Villa\" Rosa'", {"riga 1:", "\"titolo\"", "virgolette"}},
        WrongInput{"title with a quote and a comma", 1, "titolo = 'Villa \"Rosa\", Roma'", {"riga 1:", "\"titolo\""}},
        WrongInput{"title on two lines", 1, "titolo = \"Villa\\nRosa\"", {"riga 1:", "\"titolo\"", "una riga"}},
        WrongInput{"number as text", 10, "altezza = \"3.2\"", {"riga 10:", "\"altezza\"", "un numero, non un testo"}},
        WrongInput{"misspelt key", 8, "carichi = 9.5",
                   {"riga 8: chiave sconosciuta \"carichi\" del piano 1: forse \"carico\"?"}},
        WrongInput{"neither carico nor peso", 8, "", {"riga 5:", "\"carico\"", "\"peso\""}},
        WrongInput{"unknown units", 2, "unita = \"metriche\"", {"riga 2:", "\"unita\"", "\"tecniche\" o \"SI\""}},
        WrongInput{"four factors", 4, "coefficienti = [0.07, 1, 1, 1.2]", {"riga 4:", "\"coefficienti\"", "cinque"}},
        WrongInput{"zero height", 6, "altezza = 0", {"riga 6:", "\"altezza\"", "maggiore di zero"}},
        WrongInput{"height of 1e30 m", 6, "altezza = 1e30", {"riga 6:", "\"altezza\"", "da 1 a 20 m, non 1e+30"}},
        WrongInput{"storey lower than 1 m", 10, "altezza = 0.5", {"riga 10:", "\"altezza\"", "da 1 a 20 m, non 0.5"}},
        WrongInput{"storey higher than 20 m", 6, "altezza = 25", {"riga 6:", "\"altezza\"", "da 1 a 20 m, non 25"}},
        WrongInput{"vertex far away", 7, "pianta = [[0, 0], [20, 0], [20, 1e30], [0, 10]]",
                   {"riga 7:", "\"pianta\"", "da -1000 a 1000 m"}},
        WrongInput{"load of 1e30", 8, "carico = 1e30", {"riga 8:", "\"carico\"", "da 0 a 1000 kN/m2"}},
        WrongInput{"weight of 1e30", 13, "peso = 1e30", {"riga 13:", "\"peso\"", "da 0 a 10000000 kN"}},
        WrongInput{"negative weight", 13, "peso = -1500", {"riga 13:", "\"peso\"", "negativa"}},
        WrongInput{"negative factor", 4, "coefficienti = [-0.07, 1, 1, 1.2, 1]",
                   {"riga 4:", "\"coefficienti\"", "da 0 a 10, non -0.07"}},
        WrongInput{"position of 1e30", 23, "posizione = 1e30", {"riga 23:", "\"posizione\"", "da -1000 a 1000 m"}},
        WrongInput{"two-vertex plan", 7, "pianta = [[0, 0], [20, 0]]", {"riga 7:", "\"pianta\"", "da 3 a 200"}},
        WrongInput{"floor nodes of a MISTRO frame", 19, "dati = \"telai/a.dat\"\nnodi_di_piano = [1, 2]",
                   {"riga 20:", "\"nodi_di_piano\"", "KORVEL"}},
        WrongInput{"direction z", 16, "direzione = \"z\"", {"riga 16:", "\"direzione\"", "\"x\" o \"y\""}},
        WrongInput{"two frames of one name", 28, "nome = \"X1\"", {"riga 27:", "\"nome\"", "un altro telaio"}},
        WrongInput{"one frame along y", 36, "posizione = 0", {"riga 33:", "paralleli a y", "posizioni diverse"}}),
    [](const ::testing::TestParamInfo<WrongInput>& info) {
        std::string name;
        // gtest takes only letters, digits and underscores here: "height of 1e30 m" becomes
        // height_of_1e30_m. The cast matters because isalnum is undefined for a negative char.
        for (const char* c = info.param.what; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Every unknown key of the file in one message, in the order of the lines, before
// any other fault (the storey without "carico" is not told): each with the nearest
// key of its own table, when one is close.
TEST(TelaiBuildingFile, EveryUnknownKeyAtOnceWithTheNearestKnownKey) {
    std::vector<std::string> lines = good_lines;
    lines[7] = "carichi = 9.5";               // line 8, storey 1
    lines[1] = "unita = \"SI\"\nUnita = 1";   // line 3 from here on, at the top
    lines[22] = "posizone = 10";             // frame X2: a letter dropped
    // This takes the place of the "dati" of Y1, which is then missing as well; the message
    // expected below does not mention that.
    lines[31] = "colore = \"rosso\"";         // frame Y1: nothing close
    lines[3] = "coefficenti = [0.07, 1, 1, 1.2, 1]\ncoefficienti = [0.07, 1, 1, 1.2, 1]";
    const std::string path = building_file(joined(lines));
    try {
        catena::read_building_file(path);
        FAIL() << "read without a word";
    } catch (const catena::BadInput& e) {
        // The whole text is compared, so order, indentation and the lack of a final newline count.
        // A storey is named by its number, a frame by its name, and a key at the top of the file
        // has no table named.
        EXPECT_EQ(std::string(e.what()), path + ": 5 chiavi sconosciute\n"
                                                "    riga 3: \"Unita\": forse \"unita\"?\n"
                                                "    riga 5: \"coefficenti\" della tabella [sisma]: forse \"coefficienti\"?\n"
                                                "    riga 10: \"carichi\" del piano 1: forse \"carico\"?\n"
                                                "    riga 25: \"posizone\" del telaio \"X2\": forse \"posizione\"?\n"
                                                "    riga 34: \"colore\" del telaio \"Y1\"");
    }
}

TEST(TelaiBuildingFile, NearestKeyIsOneOrTwoEditsAway) {
    const std::vector<std::string_view> storey = {"altezza", "pianta", "pianta_numero", "carico", "peso"};
    struct Case { const char* key; const char* nearest; };
    // A wrong capital, a dropped letter and a missing underscore are one edit each; "carichi" to
    // "carico" takes two, as does the swap in "atlezza" counted as two substitutions. "x" is at
    // least four edits from any key, and "nome" is a key of the frames but not of this list.
    for (const Case& c : {Case{"carichi", "carico"}, Case{"Altezza", "altezza"}, Case{"atlezza", "altezza"},
                          Case{"pesi", "peso"}, Case{"piantanumero", "pianta_numero"}, Case{"pes", "peso"},
                          Case{"carico_variabile", ""}, Case{"nome", ""}, Case{"x", ""}})
        EXPECT_EQ(catena::nearest_key(c.key, storey), c.nearest) << c.key;
}

TEST(TelaiBuildingFile, AMissingFileIsNamed) {
    try {
        catena::read_building_file("/nessuna/cartella/edificio.toml");
        FAIL();
    } catch (const catena::BadInput& e) {
        // With no file there is no line or key to point to, so only the path is looked for.
        EXPECT_NE(std::string(e.what()).find("/nessuna/cartella/edificio.toml"), std::string::npos);
    }
}

}  // namespace
