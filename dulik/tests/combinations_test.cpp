// Whole runs with load combinations: a combination's results against the load
// cases' own (factor 1, factor 2, two cases, a case named twice), the storey
// movements combined too, and the envelope's choice of combination.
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

// Listed in the order of the lines of comb.txt, because the envelope check turns the index of a
// combination into its name here. A combination added, renamed or moved there must change here
// too.
const char* const names[] = {"UNO", "DOPPIO", "SOMMA", "RIPETUTO"};
const char* const beam_keys[] = {"moment_left", "moment_right", "shear_left", "shear_right"};
const char* const column_keys[] = {"moment_top", "moment_bottom", "shear", "axial_force"};

// Values are compared as floats and for exact equality, with no tolerance.
float f(const Json& j) { return j.get<float>(); }

// Every storey movement, floor displacement and end action of a record (not the
// frames' storey shears: sums over the columns of the combined column shears).
std::vector<float> values(const Json& record) {
    // The order of pushing depends only on the layout of the record, so for records of one
    // building the same index is the same quantity, and whole vectors can be added or compared.
    std::vector<float> v;
    for (const Json& floor : record["floors"])
        for (const char* key : {"dx", "dy", "rotation"}) v.push_back(f(floor[key]));
    for (const Json& frame : record["frames"]) {
        for (const Json& storey : frame["storeys"]) v.push_back(f(storey["displacement"]));
        for (const Json& beam : frame["beams"])
            for (const char* key : beam_keys) v.push_back(f(beam[key]));
        for (const Json& column : frame["columns"])
            for (const char* key : column_keys) v.push_back(f(column[key]));
    }
    return v;
}

TEST(DulikCombinations, CombinedResultsAndEnvelope) {
    // After its name each combination holds pairs of load case and factor, closed by a 0: SOMMA is
    // case 1 times 1 plus case 2 times 1, and RIPETUTO takes case 1 twice, which must add up to
    // the factor 2 of DOPPIO.
    const ProgramRun r = telai::testing::run_on_example(
        "dulik", "examples/dulik/simmetrico_due_piani.dat",
        {.args = {"--combinations", "comb.txt", "--json", "d.json"},
         .files = {{"comb.txt", "\"UNO\" 1 1 0\r\n\"DOPPIO\" 1 2 0\r\n\"SOMMA\" 1 1 2 1 0\r\n\"RIPETUTO\" 1 1 1 1 0\r\n"}}});
    ASSERT_EQ(r.status, 0) << r.console;
    const std::string text = read_file(r.dir + "/d.json");
    EXPECT_EQ(telai::testing::schema_faults(text), "");
    const Json doc = telai::testing::parse_document(text);
    const Json& cases = doc["results"]["load_cases"];
    const Json& combined = doc["results"]["combinations"];
    // Must hold before the fixed indices 0 to 3 below and the lookups in names.
    ASSERT_EQ(combined.size(), 4u);

    const std::vector<float> one = values(cases[0]), two = values(cases[1]);
    std::vector<float> doubled, added;
    for (std::size_t i = 0; i < one.size(); ++i) {
        doubled.push_back(2 * one[i]);
        // The sum is rounded to float through store, as the sums of the stiffness code are, so
        // that exact equality can be asked. Doubling a float needs no such care, being exact short
        // of overflow.
        added.push_back(telai::store(telai::x(one[i]) + telai::x(two[i])));
    }
    EXPECT_EQ(values(combined[0]), one);
    EXPECT_EQ(combined[0]["frames"], cases[0]["frames"]);   // the storey shears too
    EXPECT_EQ(values(combined[1]), doubled);
    EXPECT_EQ(values(combined[2]), added);
    EXPECT_EQ(values(combined[3]), doubled);

    // Every extreme is the first combination's that reaches it (RIPETUTO never).
    const Json& envelope = doc["results"]["envelope"]["frames"];
    ASSERT_EQ(envelope.size(), combined[0]["frames"].size());
    const auto check = [&](std::size_t t, const char* list, const char* key) {
        for (std::size_t m = 0; m < envelope[t][list].size(); ++m) {
            const auto value = [&](std::size_t k) { return f(combined[k]["frames"][t][list][m][key]); };
            // The strict comparisons keep the earliest index on a tie. If case 1 gives 3 and case
            // 2 gives -1, the combinations are 3, 6, 2, 6: the largest moves to DOPPIO and stays
            // there when RIPETUTO equals it, and the smallest is SOMMA. A value that is zero in
            // both cases leaves UNO as both extremes.
            std::size_t largest = 0, smallest = 0;
            for (std::size_t k = 1; k < combined.size(); ++k) {
                if (value(k) > value(largest)) largest = k;
                if (value(k) < value(smallest)) smallest = k;
            }
            const Json& e = envelope[t][list][m][key];
            const std::string where = std::to_string(t) + " " + list + " " + std::to_string(m) + " " + key;
            EXPECT_EQ(f(e["max"]), value(largest)) << where;
            EXPECT_EQ(e["max_combination"], names[largest]) << where;
            EXPECT_EQ(f(e["min"]), value(smallest)) << where;
            EXPECT_EQ(e["min_combination"], names[smallest]) << where;
        }
    };
    for (std::size_t t = 0; t < envelope.size(); ++t) {
        for (const char* key : beam_keys) check(t, "beams", key);
        for (const char* key : column_keys) check(t, "columns", key);
    }

    // The report's row of the first column's axial force, on the top storey.
    const Json& column = envelope[0]["columns"][0];
    const Json& e = column["axial_force"];
    // The position of the heading is kept so that the search for the row starts there, and an
    // equal line earlier in the report cannot satisfy it.
    const long at = find_line(r.report_lines, "    INVILUPPO DELLE COMBINAZIONI");
    ASSERT_NE(at, -1);
    // The name for the minimum is appended outside the picture, so it carries no padding, while
    // the name for the maximum fills a fixed-width field.
    const std::string expected =
        std::string(26, ' ') + telai::testing::printed_as("\\    \\######.##  \\          \\  ######.##",
                                                          {"N", f(e["max"]), e["max_combination"].get<std::string>(),
                                                           f(e["min"])}) +
        "  " + e["min_combination"].get<std::string>();
    EXPECT_NE(find_line(r.report_lines, expected, at), -1) << expected;
}

}  // namespace
