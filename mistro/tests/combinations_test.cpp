// Whole runs with load combinations: a combination's results against the load
// cases' own (factor 1, factor 2, two cases, a case named twice), without storey
// stiffness, and the envelope's choice of combination at every member end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/json_document.h"
#include "testing/lines.h"
#include "core/numeric.h"
#include "testing/program_run.h"
#include "testing/run_binary.h"

namespace {

using telai::Json;
using telai::testing::find_line;
using telai::testing::ProgramRun;
using telai::testing::read_file;

// In the order of the lines of comb.txt, so that an index into the combined results also gives the
// name the envelope should show.
const char* const names[] = {"UNO", "DOPPIO", "SOMMA", "RIPETUTO"};

float f(const Json& j) { return j.get<float>(); }

// Every floor displacement and beam and column end action of a record.
std::vector<float> values(const Json& record) {
    // The order is fixed: floors, beams, columns, and the keys as listed. The same index then
    // means the same quantity in two records of one frame, which lets the test double and add them
    // element by element.
    std::vector<float> v;
    for (const Json& floor : record["floors"]) v.push_back(f(floor["displacement"]));
    for (const Json& beam : record["beams"])
        for (const char* key : {"moment_left", "moment_right", "shear_left", "shear_right"}) v.push_back(f(beam[key]));
    for (const Json& column : record["columns"])
        for (const char* key : {"moment_top", "moment_bottom", "shear", "axial_force"}) v.push_back(f(column[key]));
    return v;
}

// The report lines of the `occurrence`-th results section: from its title to the
// three empty lines after the column table.
std::vector<std::string> results_block(const std::vector<std::string>& lines, long occurrence) {
    long from = -1;
    for (long n = 0; n < occurrence; ++n) from = find_line(lines, "    RISULTATI", from + 1);
    // The end is sought from the title of the column table, because three empty lines also stand
    // earlier in the section, after its title and before the beam table.
    auto to = static_cast<std::size_t>(find_line(lines, "    CARATTERISTICHE DI SOLLECITAZIONE NEI PILASTRI", from));
    while (!(lines.at(to).empty() && lines.at(to + 1).empty() && lines.at(to + 2).empty())) ++to;
    // The end is exclusive, so the three empty lines are left out.
    return {lines.begin() + from, lines.begin() + static_cast<long>(to)};
}

TEST(MistroCombinations, CombinedResultsEnvelopeAndNoStoreyStiffness) {
    // After its name, each combination lists pairs of load case and factor, closed by a 0. DOPPIO
    // takes case 1 with factor 2, SOMMA takes cases 1 and 2 with factor 1, and RIPETUTO takes case
    // 1 twice with factor 1.
    const ProgramRun r = telai::testing::run_on_example(
        "mistro", "examples/mistro/telaio_tre_campate.dat",
        {.args = {"/R", "--combinations", "comb.txt", "--json", "d.json"},
         .files = {{"comb.txt", "\"UNO\" 1 1 0\r\n\"DOPPIO\" 1 2 0\r\n\"SOMMA\" 1 1 2 1 0\r\n\"RIPETUTO\" 1 1 1 1 0\r\n"}}});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string text = read_file(r.dir + "/d.json");
    EXPECT_EQ(telai::testing::schema_faults(text), "");
    const Json doc = telai::testing::parse_document(text);
    const Json& cases = doc["results"]["load_cases"];
    const Json& combined = doc["results"]["combinations"];
    // Fatal, since the indices 0 to 3 are used below.
    ASSERT_EQ(combined.size(), 4u);

    const std::vector<float> one = values(cases[0]), two = values(cases[1]);
    std::vector<float> doubled, added;
    for (std::size_t i = 0; i < one.size(); ++i) {
        // Doubling a float loses no digits, so factor 2 and the case named twice can both be held
        // to exactly this value.
        doubled.push_back(2 * one[i]);
        // Summed through x and store, as the program does its own sums, because the comparison
        // below allows no tolerance.
        added.push_back(telai::store(telai::x(one[i]) + telai::x(two[i])));
    }
    EXPECT_EQ(values(combined[0]), one);
    EXPECT_EQ(values(combined[1]), doubled);
    EXPECT_EQ(values(combined[2]), added);
    EXPECT_EQ(values(combined[3]), doubled);
    for (const Json& c : combined) EXPECT_FALSE(c.contains("storey_stiffness"));
    // The two load cases print the first two sections, so the third belongs to UNO, which must
    // read line for line like case 1.
    EXPECT_EQ(results_block(r.report_lines, 3), results_block(r.report_lines, 1));
    EXPECT_EQ(telai::testing::occurrences(r.report, "    RIGIDEZZE DEI TELAI:"), 2u);   // the load cases only

    // Every extreme is the first combination's that reaches it (RIPETUTO never).
    const Json& envelope = doc["results"]["envelope"];
    const auto check = [&](const char* list, const char* key) {
        for (std::size_t m = 0; m < envelope[list].size(); ++m) {
            // Both searches start from the first combination and move only on a strict comparison,
            // so a tie stays with the earlier one. If case 1 gives 5 and case 2 gives -2, the four
            // values are 5, 10, 3 and 10: the largest is DOPPIO, not RIPETUTO, and the smallest is
            // SOMMA.
            std::size_t largest = 0, smallest = 0;
            for (std::size_t k = 1; k < combined.size(); ++k) {
                if (f(combined[k][list][m][key]) > f(combined[largest][list][m][key])) largest = k;
                if (f(combined[k][list][m][key]) < f(combined[smallest][list][m][key])) smallest = k;
            }
            const Json& e = envelope[list][m][key];
            EXPECT_EQ(f(e["max"]), f(combined[largest][list][m][key])) << list << " " << m << " " << key;
            EXPECT_EQ(e["max_combination"], names[largest]) << list << " " << m << " " << key;
            EXPECT_EQ(f(e["min"]), f(combined[smallest][list][m][key])) << list << " " << m << " " << key;
            EXPECT_EQ(e["min_combination"], names[smallest]) << list << " " << m << " " << key;
        }
    };
    for (const char* key : {"moment_left", "moment_right", "shear_left", "shear_right"}) check("beams", key);
    for (const char* key : {"moment_top", "moment_bottom", "shear", "axial_force"}) check("columns", key);

    // The report's row of the first beam's left moment, on the top floor.
    const Json& beam = envelope["beams"][0];
    // The row is looked for only after this title, so a similar line in an earlier table cannot
    // satisfy the test.
    const long at = find_line(r.report_lines, "    INVILUPPO DELLE COMBINAZIONI");
    ASSERT_NE(at, -1);
    const Json& e = beam["moment_left"];
    // Each pair of backslashes in the source is one in the template, and a text field counts both
    // its ends: 6 positions for "M sin", 12 for the name of the first combination. The second name
    // is added outside the template and so carries no padding.
    const std::string expected =
        telai::testing::printed_as("    ### -###   ##   \\    \\######.##  \\          \\  ######.##",
                                   {f(beam["labels"][0]), f(beam["labels"][1]), beam["floor"].get<long>(), "M sin",
                                    f(e["max"]), e["max_combination"].get<std::string>(), f(e["min"])}) +
        "  " + e["min_combination"].get<std::string>();
    EXPECT_NE(find_line(r.report_lines, expected, at), -1) << expected;
}

}  // namespace
