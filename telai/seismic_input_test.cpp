// The [sisma] table naming a code: the action as read, the values it takes when
// absent, and every wrong input named by the file, the line and the key before
// anything runs.
#include "seismic_input.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "building_file.h"
#include "failures.h"
#include "testing/run_binary.h"

namespace {

using telai::testing::temp_dir;
using telai::testing::write_file;

// NTC 2018 with two limit states; EC8 with SLV alone. Both then have the same two
// storeys and four frames (the frames' files are not read here).
const std::vector<std::string> ntc_lines = {
    "titolo = \"EDIFICIO DI PROVA\"",   // 1
    "unita = \"SI\"",                   // 2
    "[sisma]",                          // 3
    "norma = \"NTC2018\"",              // 4
    "suolo = \"C\"",                    // 5
    "topografia = \"T3\"",              // 6
    "regolare_in_altezza = false",      // 7
    "q0 = 3.9",                         // 8
    "[sisma.SLD]",                      // 9
    "ag = 0.1",                         // 10
    "F0 = 2.5",                         // 11
    "Tc_star = 0.28",                   // 12
    "[sisma.SLV]",                      // 13
    "ag = 0.25",                        // 14
    "F0 = 2.4",                         // 15
    "Tc_star = 0.3",                    // 16
};

const std::vector<std::string> ec8_lines = {
    "titolo = \"EDIFICIO DI PROVA\"",   // 1
    "unita = \"SI\"",                   // 2
    "[sisma]",                          // 3
    "norma = \"EC8\"",                  // 4
    "suolo = \"B\"",                    // 5
    "tipo_spettro = 2",                 // 6
    "regolare_in_altezza = true",       // 7
    "q = 3.12",                         // 8
    "periodo = 0.62",                   // 9
    "[sisma.SLV]",                      // 10
    "ag = 0.3",                         // 11
};

// The storeys and frames go after the given lines, so the numbers noted beside those entries hold
// in the finished text too. `lines` is taken by value, which leaves the shared constants as they
// are. The storeys add up to 7.2 m, well within the 40 m up to which T1 may come from the height.
std::string with_storeys_and_frames(std::vector<std::string> lines) {
    for (const char* height : {"4", "3.2"}) {
        lines.push_back("[[piano]]");
        lines.push_back(std::string("altezza = ") + height);
        lines.push_back("pianta = [[0, 0], [20, 0], [20, 10], [0, 10]]");
        lines.push_back("carico = 9.5");
    }
    // Only the first entry names std::tuple: it fixes the element type, three const char*, and the
    // braced entries after it convert to that. The frames stand on the edges of the 20 by 10 plan.
    for (const auto& [name, axis, position] : {std::tuple{"X1", "x", "0"}, {"X2", "x", "10"}, {"Y1", "y", "0"},
                                                {"Y2", "y", "20"}})
        for (const std::string& l : {std::string("[[telaio]]"), std::string("nome = \"") + name + "\"",
                                     std::string("direzione = \"") + axis + "\"", std::string("posizione = ") + position,
                                     std::string("programma = \"mistro\""), std::string("dati = \"a.dat\"")})
            lines.push_back(l);
    // An entry emptied to "" remains as a blank line, so those after it keep their numbers; an
    // entry with "\n" inside takes several lines and pushes the rest down.
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// The path is returned, not just used, because the tests of wrong input look for it at the start
// of the message.
std::string building_file(const std::string& text) {
    const std::string path = temp_dir("sisma") + "/edificio.toml";
    write_file(path, text);
    return path;
}

// ntc_lines leaves out smorzamento, c1, periodo, analisi, limite_interpiano and the eccentricity:
// what is expected for those is the default, the rest is the file's own value.
TEST(TelaiSeismicInput, Ntc2018AsReadAndItsDefaults) {
    const catena::BuildingInput b = catena::read_building_file(building_file(with_storeys_and_frames(ntc_lines)));
    ASSERT_TRUE(b.seismic.has_value());
    const catena::SeismicInput& a = *b.seismic;
    EXPECT_EQ(a.site.code, sisma::Code::ntc2018);
    EXPECT_EQ(a.site.ground, sisma::Ground::C);
    EXPECT_EQ(a.topography, "T3");
    EXPECT_EQ(a.site.ST, 1.2);
    EXPECT_EQ(a.site.damping, 5);
    EXPECT_FALSE(a.regular_in_height);
    EXPECT_EQ(*a.q0, 3.9);
    // 3.9·0.8, the reduction coming from regolare_in_altezza = false. The product is rounded in
    // binary and may miss the double nearest to 3.12 by a last digit, which EXPECT_DOUBLE_EQ
    // accepts and EXPECT_EQ would not.
    EXPECT_DOUBLE_EQ(a.q, 3.12);   // KR = 0.8
    EXPECT_EQ(a.C1, 0.075);
    EXPECT_FALSE(a.period.has_value());
    // ASSERT, not EXPECT: the lines after it index the vector, and with fewer than two elements
    // they would read past its end.
    ASSERT_EQ(a.limit_states.size(), 2u);
    EXPECT_EQ(a.limit_states[0].state, sisma::LimitState::SLD);
    EXPECT_EQ(a.limit_states[1].state, sisma::LimitState::SLV);
    EXPECT_EQ(a.limit_states[1].hazard.ag, 0.25);   // the double of the text, not a float's
    // 0.3 has no exact binary form, so a value that had passed through a float would come back as
    // about 0.30000001 and fail here.
    EXPECT_EQ(a.limit_states[1].hazard.Tc_star, 0.3);
    EXPECT_EQ(*b.eccentricity, 0.05f);              // at least what the codes ask
    EXPECT_EQ(a.analysis, "");                      // the static one where allowed, else the modal one
    EXPECT_EQ(a.drift_limit, 0.005);                // brittle infills
}

TEST(TelaiSeismicInput, TheAnalysisAsGiven) {
    for (const char* analysis : {"modale", "statica"}) {
        std::vector<std::string> lines = ec8_lines;
        // Entry 7 is the "q = 3.12" line, inside [sisma]. The copy is made afresh at each turn, so
        // the file never holds two "analisi" keys, which TOML refuses as a duplicate.
        lines[7] += std::string("\nanalisi = \"") + analysis + "\"";
        const catena::BuildingInput b = catena::read_building_file(building_file(with_storeys_and_frames(lines)));
        EXPECT_EQ(b.seismic->analysis, analysis);
    }
}

TEST(TelaiSeismicInput, Ec8AsRead) {
    std::vector<std::string> lines = ec8_lines;
    // Added after "unita", before any table header, so the key belongs to the file's root and not
    // to [sisma]. Its 0.1 is above the 0.05 minimum and must come through unchanged.
    lines[1] += "\neccentricita_accidentale = 0.1";
    const catena::BuildingInput b = catena::read_building_file(building_file(with_storeys_and_frames(lines)));
    const catena::SeismicInput& a = *b.seismic;
    EXPECT_EQ(a.site.code, sisma::Code::ec8);
    EXPECT_EQ(a.site.ec8_type, 2);
    EXPECT_EQ(a.topography, "");
    EXPECT_FALSE(a.q0.has_value());
    // Exact equality, unlike the NTC 2018 case: q is the number of the file, with no product
    // behind it.
    EXPECT_EQ(a.q, 3.12);
    EXPECT_EQ(*a.period, 0.62);
    ASSERT_EQ(a.limit_states.size(), 1u);
    EXPECT_EQ(a.limit_states[0].hazard.ag, 0.3);
    EXPECT_EQ(*b.eccentricity, 0.1f);
    EXPECT_EQ(a.nu, 0.5);
}

// Both values differ from the defaults, 0.005 and 0.5, so a reader that ignored the keys would
// fail here.
TEST(TelaiSeismicInput, TheDamageLimitationAsGiven) {
    std::vector<std::string> lines = ec8_lines;
    lines[7] += "\nlimite_interpiano = 0.0075\nnu = 0.4";
    // A copy, not a reference: the BuildingInput is a temporary that ends with this statement, and
    // a reference into its optional would be left dangling.
    const catena::SeismicInput a = *catena::read_building_file(building_file(with_storeys_and_frames(lines))).seismic;
    EXPECT_EQ(a.drift_limit, 0.0075);
    EXPECT_EQ(a.nu, 0.4);
}

// A line of one of the two files replaced by `text` ("" removes it), and the
// line and the pieces the message must name.
struct WrongAction {
    // Also the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores alone; "too_tall_for_the_formula" is compared by the test body as well.
    const char* what;
    bool ec8;
    // Counted from 1 in the unchanged file, as in the notes beside the entries.
    int line;
    const char* text;
    int line_named;
    // All of these must occur in the message, in whatever order; the words between them are free.
    std::vector<std::string> message;
};

class TelaiSeismicInputWrong : public ::testing::TestWithParam<WrongAction> {};

TEST_P(TelaiSeismicInputWrong, NamesTheFileTheLineAndTheKey) {
    const WrongAction& w = GetParam();
    std::vector<std::string> lines = w.ec8 ? ec8_lines : ntc_lines;
    lines[static_cast<std::size_t>(w.line - 1)] = w.text;
    // For the tall building the 12 characters replaced are the first storey's height line with its
    // newline. The new text completes a 20 m storey and opens a second one, which takes over the
    // plan and load lines that followed. The line named, 3, comes before the storeys and does not
    // move.
    std::string text = with_storeys_and_frames(lines);
    // 20 + 20 + 3.2 m: above the formula's 40 m with every storey within its range.
    if (std::string(w.what) == "too_tall_for_the_formula")
        text.replace(text.find("altezza = 4\n"), 12,
                     "altezza = 20\npianta = [[0, 0], [20, 0], [20, 10], [0, 10]]\ncarico = 9.5\n"
                     "[[piano]]\naltezza = 20\n");
    const std::string path = building_file(text);
    try {
        catena::read_building_file(path);
        // Reached only when the reader accepts the wrong file. An exception of another type is not
        // caught below, and GoogleTest reports it as a failure of its own.
        FAIL() << "read without a word";
    } catch (const catena::BadInput& e) {
        const std::string message = e.what();
        // rfind from position 0 can match only at the start, so this asks whether the message
        // begins with the prefix. The colon closes the number: "riga 1: " does not match "riga 16:
        // ".
        EXPECT_EQ(message.rfind(path + ", riga " + std::to_string(w.line_named) + ": ", 0), 0u) << message;
        for (const std::string& piece : w.message) EXPECT_NE(message.find(piece), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryClass, TelaiSeismicInputWrong,
    ::testing::Values(
        WrongAction{"unknown_code", false, 4, "norma = \"NTC2008\"", 4, {"\"norma\"", "\"NTC2018\" o \"EC8\", non \"NTC2008\""}},
        WrongAction{"unknown_ground", false, 5, "suolo = \"S1\"", 5,
                    {"\"suolo\"", "categoria di sottosuolo \"A\", \"B\", \"C\", \"D\" o \"E\""}},
        WrongAction{"unknown_topography", false, 6, "topografia = \"T5\"", 6, {"\"topografia\"", "\"T4\"", "\"T5\""}},
        WrongAction{"topographic_factor_beyond_T4", false, 6, "topografia = 1.6", 6, {"\"topografia\"", "da 1 a 1.4"}},
        WrongAction{"no_topography", false, 6, "", 3, {"manca la chiave \"topografia\""}},
        WrongAction{"no_SLV", false, 13, "[sisma.SLC]", 3, {"manca la tabella [sisma.SLV]"}},
        WrongAction{"ag_zero", false, 14, "ag = 0", 14, {"\"ag\" della tabella [sisma.SLV]", "maggiore di 0 e al pi\u00f9 1.5"}},
        WrongAction{"ag_beyond_1_5", false, 10, "ag = 1.6", 10, {"\"ag\" della tabella [sisma.SLD]", "non 1.6"}},
        WrongAction{"F0_below_2_2", false, 15, "F0 = 2.1", 15, {"\"F0\"", "almeno 2.2"}},
        WrongAction{"Tc_star_zero", false, 16, "Tc_star = 0", 16, {"\"Tc_star\"", "maggiore di zero"}},
        WrongAction{"no_Tc_star", false, 16, "", 13, {"manca la chiave \"Tc_star\" della tabella [sisma.SLV]"}},
        WrongAction{"damping_zero", false, 8, "q0 = 3.9\nsmorzamento = 0", 9, {"\"smorzamento\"", "al pi\u00f9 30"}},
        WrongAction{"damping_beyond_30", false, 8, "q0 = 3.9\nsmorzamento = 31", 9, {"\"smorzamento\"", "non 31"}},
        WrongAction{"q0_below_1", false, 8, "q0 = 0.9", 8, {"\"q0\"", "almeno 1"}},
        WrongAction{"q_below_1", true, 8, "q = 0.5", 8, {"\"q\"", "almeno 1"}},
        WrongAction{"q_and_q0", false, 8, "q0 = 3.9\nq = 3.12", 9, {"una sola fra le chiavi \"q0\"", "\"q\""}},
        WrongAction{"neither_q_nor_q0", false, 8, "", 3, {"una sola fra le chiavi \"q0\""}},
        WrongAction{"no_regularity", false, 7, "", 3, {"manca la chiave \"regolare_in_altezza\""}},
        WrongAction{"regularity_as_text", false, 7, "regolare_in_altezza = \"si\"", 7, {"true o false, non un testo"}},
        WrongAction{"C1_zero", false, 8, "q0 = 3.9\nc1 = 0", 9, {"\"c1\"", "maggiore di zero"}},
        WrongAction{"period_negative", true, 9, "periodo = -0.6", 9, {"\"periodo\"", "maggiore di zero"}},
        WrongAction{"period_beyond_4_s", true, 9, "periodo = 4.5", 9, {"\"periodo\"", "al pi\u00f9 4 s"}},
        WrongAction{"too_tall_for_the_formula", false, 8, "q0 = 3.9", 3,
                    {"alto 43.20 m", "fino a 40 m", "\"periodo\""}},
        WrongAction{"factors_beside_the_code", false, 4, "norma = \"NTC2018\"\ncoefficienti = [0.07, 1, 1, 1.2, 1]", 5,
                    {"\"coefficienti\"", "non va con \"norma\""}},
        WrongAction{"F0_under_EC8", true, 11, "ag = 0.3\nF0 = 2.4", 12, {"\"F0\"", "vale solo con norma = \"NTC2018\""}},
        WrongAction{"SLD_under_EC8", true, 10, "[sisma.SLD]\nag = 0.1\n[sisma.SLV]", 10,
                    {"\"SLD\"", "il solo SLV"}},
        WrongAction{"topography_under_EC8", true, 6, "topografia = \"T1\"", 6, {"\"topografia\"", "NTC2018"}},
        WrongAction{"spectrum_type_under_NTC", false, 6, "topografia = \"T3\"\ntipo_spettro = 1", 7,
                    {"\"tipo_spettro\"", "vale solo con norma = \"EC8\""}},
        WrongAction{"spectrum_type_3", true, 6, "tipo_spettro = 3", 6, {"\"tipo_spettro\"", "1 o 2"}},
        WrongAction{"misspelt_key", false, 5, "suoli = \"C\"", 5, {"chiave sconosciuta \"suoli\" della tabella [sisma]"}},
        WrongAction{"eccentricity_below_0_05", false, 2, "unita = \"SI\"\neccentricita_accidentale = 0.03", 3,
                    {"\"eccentricita_accidentale\"", "almeno 0.05"}},
        WrongAction{"action_without_code", false, 4, "coefficienti = [0.07, 1, 1, 1.2, 1]", 5,
                    {"\"suolo\"", "vale solo con la chiave \"norma\""}},
        WrongAction{"unknown_analysis", false, 8, "q0 = 3.9\nanalisi = \"dinamica\"", 9,
                    {"\"analisi\"", "\"modale\" o \"statica\", non \"dinamica\""}},
        WrongAction{"analysis_as_a_flag", true, 8, "q = 3.12\nanalisi = true", 9,
                    {"\"analisi\"", "non un valore logico"}},
        WrongAction{"drift_limit_zero", false, 8, "q0 = 3.9\nlimite_interpiano = 0", 9,
                    {"\"limite_interpiano\"", "maggiore di 0 e al pi\u00f9 0.05"}},
        WrongAction{"drift_limit_as_a_percentage", false, 8, "q0 = 3.9\nlimite_interpiano = 0.5", 9,
                    {"\"limite_interpiano\"", "non 0.5"}},
        WrongAction{"nu_under_NTC", false, 8, "q0 = 3.9\nnu = 0.5", 9, {"\"nu\"", "vale solo con norma = \"EC8\""}},
        WrongAction{"nu_beyond_1", true, 8, "q = 3.12\nnu = 1.5", 9, {"\"nu\"", "al pi\u00f9 1"}},
        WrongAction{"modal_analysis_without_code", false, 4, "coefficienti = [0.07, 1, 1, 1.2, 1]\nanalisi = \"modale\"", 5,
                    {"\"analisi\"", "vale solo con la chiave \"norma\""}}),
    [](const ::testing::TestParamInfo<WrongAction>& info) { return std::string(info.param.what); });

}  // namespace
